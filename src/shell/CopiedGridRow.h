#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <array>

namespace shell {

// One row kept by Normal Copy, in the fields every grid kind fills its own way (see CopiedRows.cpp
// for which column goes where). A field the kind does not fill stays empty: "", 0 or ZeroDate.
struct CopiedGridRow {
    static inline const QDate ZeroDate{1899, 12, 30};

    QString GridName;
    QString Text1;
    QString Text2;
    QString Text3;
    QString Text4;
    QDate ThisDate = ZeroDate;
    qint32 Number1 = 0;
    qint32 Number2 = 0;
    std::array<double, 11> Value{}; // Value[1] to Value[10]; element 0 unused
    double Amount = 0;
    // The row's name as its grid showed it (a food, an exercise, a note, a link), for messages.
    QString Named;
    // Meal and food rows: every nutrient and the glycaemic index, by field name, as stored (a
    // missing value stays NULL), whichever of them the grid shows.
    QHash<QString, QVariant> Fields;
};

} // namespace shell
