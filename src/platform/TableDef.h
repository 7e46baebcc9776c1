#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform {

// The field types of the original's tables, and how each is declared here:
// Byte INTEGER CHECK 0..255; Integer, Long INTEGER; Single, Double REAL; Date DATE (text
// 'YYYY-MM-DD', read back as QDate); Text, Memo TEXT COLLATE NOCASE; YesNo BOOLEAN NOT NULL
// DEFAULT 0 CHECK (x IN (0,1)) (read back as bool).
enum class FieldType { Byte, Integer, Long, Single, Double, Date, Text, Memo, YesNo };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    bool required = false;  // NOT NULL
    QVariant defaultValue;  // a constant chosen by code; none when invalid
};

// A relation from this table's fields to a parent table, cascading deletes and updates.
struct ForeignKeyDef {
    QStringList fields;
    QString parentTable;
    QStringList parentFields;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QStringList primaryKey;
    QList<ForeignKeyDef> foreignKeys;

    QString createSql() const;
};

struct IndexDef {
    QString name;
    QString table;
    QStringList fields;
    bool unique = false;

    QString createSql() const;
};

} // namespace platform
