#pragma once

#include <QString>

namespace platform {

// One column of a result: its name, where it comes from, and the kind of value it holds.
struct ColumnInfo {
    // Taken from the declared type: INTEGER -> Integer, REAL/DOUBLE/FLOAT -> Real, TEXT/CHAR/CLOB ->
    // Text, DATE/DATETIME -> Date (read back as QDate), BOOLEAN -> Boolean (read back as bool),
    // BLOB -> Blob; an expression without a declared type is Unknown (read as stored).
    enum class Kind { Unknown, Integer, Real, Text, Date, Boolean, Blob };

    QString name;         // as the result names it
    QString schema;       // "main", "temp" or an attached name; empty for an expression
    QString table;        // the table the value comes from; empty for an expression
    QString origin;       // the column of that table
    QString declaredType; // as the table declares it
    QString collation;    // "BINARY" unless the table says otherwise
    bool notNull = false;
    bool primaryKey = false;
    Kind kind = Kind::Unknown;

    bool isExpression() const { return table.isEmpty(); }
    static Kind kindOf(const QString& declaredType);
};

} // namespace platform
