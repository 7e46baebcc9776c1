#pragma once

#include "entry/EntryState.h"
#include "entry/RecordKind.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

// How the record buffer becomes a new row, per kind of record.
namespace entry {

// A row to insert: its table, the id field that gets a new id, and the other fields' values as
// the buffer holds them (the writer converts each to its column's type).
struct NewRow {
    QString table;
    QString idField; // "" for a row without an id of its own
    // The profile the id counts within (journal tables); "0" for the others.
    QString personId = QStringLiteral("0");
    QList<QPair<QString, QVariant>> fields;
    // Stored along with the row, in its transaction (values derived from it); false undoes the row.
    std::function<bool()> alongWith;
    // The row as its window showed it (core::rowName), to name it when it is refused.
    QString shown;

    void set(const QString& field, const QVariant& value) { fields.append({field, value}); }
    QVariant value(const QString& field) const;
};

// What a layout takes from outside the buffer.
struct LayoutContext {
    QString personId;     // CurrentPersonID
    bool planned = false; // the caller is the planner
    int backColor = 0;    // the current profile's colour, for a new profile
    QString exerciseName; // the exercise as the add-exercise dialog listed it
};

// The row of a kind that AddRec writes (every kind but Meals and RecipeDetail, whose rows the
// food picker's writer builds), named as its dialog showed it. Food nutrients are stored in their
// display pattern; a target set's empty nutrients are Null; a new profile's password is stored as
// a salted hash.
NewRow rowLayout(RecordKind kind, const AddRecBuffer& values, const LayoutContext& context);

// A nutrient value in its column's display pattern ("0", "0.00", "0.000"); a value that is no
// number is handed over unchanged.
QVariant formattedNutrient(const QVariant& value, const QString& field);

} // namespace entry
