#pragma once

#include "entry/RowLayouts.h"

#include "platform/ColumnInfo.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace entry {

struct WriteResult {
    bool ok = false;
    qint64 id = 0;
    QString error;  // the description for the error log
    QString reason; // why, in the user's words (never the data file's own message)
};

// Inserts the row on the data file with a new id from GetNextID, the id taken in the same
// transaction as the insert (a row without an id field gets none). Each value is converted to its column's type as the data file's
// engine did: numbers and dates typed as text are read in the locale, whole-number columns round
// halves to even, an empty text in a number or date column stores Null. A value that cannot be
// converted, an unknown field or a refused insert writes nothing and says why: a row the data file
// refuses, or one naming a row the file no longer holds (its profile, food, exercise or recipe, which
// another program may have removed), is named as its window showed it, with why.
WriteResult writeNewRow(const NewRow& row);

// One value for a column of that kind; nothing when it cannot be converted.
std::optional<QVariant> columnValue(platform::ColumnInfo::Kind kind, const QVariant& value);

} // namespace entry
