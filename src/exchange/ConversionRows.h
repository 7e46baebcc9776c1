#pragma once

#include "platform/ColumnInfo.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace platform {
class Database;
class Statement;
}

namespace exchange {

// One row read from the database being converted. A field the older structure lacks is told
// apart from a NULL: field() answers nothing for it, so the caller can fall back.
class SourceRow {
public:
    SourceRow(const QList<platform::ColumnInfo>& columns, const QVariantList& values)
        : m_columns(&columns), m_values(&values)
    {
    }

    // With an index of the columns, a long run finds each field by hash instead of by comparing
    // every column's name.
    SourceRow(const QHash<QString, int>& index, const QVariantList& values) : m_index(&index), m_values(&values) {}

    // Over the current row of a statement: a field is read only when asked for, and a field
    // copied as it is goes from the statement to the insert without being read.
    SourceRow(const QHash<QString, int>& index, const platform::Statement& rows) : m_index(&index), m_rows(&rows) {}

    // The columns' places by lower-case name, for the constructors above.
    static QHash<QString, int> indexOf(const QList<platform::ColumnInfo>& columns);

    std::optional<QVariant> field(const QString& name) const;
    // The field, or an invalid (NULL) value when the structure lacks it.
    QVariant value(const QString& name) const { return field(name).value_or(QVariant()); }

private:
    friend class TargetRow;
    std::optional<int> place(const QString& name) const;

    const QList<platform::ColumnInfo>* m_columns = nullptr;
    const QHash<QString, int>* m_index = nullptr;
    const QVariantList* m_values = nullptr;
    const platform::Statement* m_rows = nullptr;
};

// The new row of the target table: only the fields set here are written, the others keep the
// table's defaults.
class TargetRow {
public:
    void set(const QString& name, const QVariant& value);
    // Empties the row for the next one, keeping its storage.
    void clear();
    // Copies the source's field of the same name; false (and nothing set) when the source lacks it.
    bool copy(const SourceRow& source, const QString& name);
    void copyAll(const SourceRow& source, const QStringList& names);
    // Copies the field as a yes/no value; false when the source lacks it.
    bool copyFlag(const SourceRow& source, const QString& name);

    // Inserts the row into table, leaving out the fields the target does not have. With a
    // keptKey, a row of the same key is overwritten in place (never removed, so nothing that
    // names it goes with it).
    bool insertInto(platform::Database& db, const QString& table, const QStringList& targetFields,
                    const QString& keptKey = QString()) const;

private:
    friend class RowInserter;
    void setAt(const QString& name, const QVariant& value, int column);

    QStringList m_names;
    QVariantList m_values;
    QList<int> m_columns; // per field, its column in m_rows when copied from there unchanged, else -1
    const platform::Statement* m_rows = nullptr;
};

// Inserts the rows of one table, preparing one statement for each set of fields a row sets and
// running it again for every row with that set, inside the caller's transaction.
class RowInserter {
public:
    RowInserter(platform::Database& db, const QString& table, const QStringList& targetFields,
                const QString& keptKey = QString());
    ~RowInserter();
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    // As TargetRow::insertInto; false leaves the reason in the connection's lastError().
    bool insert(const TargetRow& row);

private:
    struct Prepared {
        std::shared_ptr<platform::Statement> statement;
        QList<int> kept; // the row's fields the target has, by their place in the row
    };
    Prepared& preparedFor(const TargetRow& row);
    Prepared& preparedFor(const QString& key, const TargetRow& row);

    platform::Database& m_db;
    QString m_table;
    QStringList m_targetFields;
    QString m_keptKey;
    QHash<QString, Prepared> m_prepared; // by the row's field names
    // The last row's field names and statement: the rows of a table mostly set the same fields.
    QStringList m_lastNames;
    Prepared* m_last = nullptr;
};

// The fields of a table of the target, for TargetRow::insertInto.
QStringList fieldNames(platform::Database& db, const QString& table);

// A number rounded as the display formats "0.00" (digits 2) and "0.000" (digits 3) round it;
// NULL and text that is no number give NULL (the field keeps its default).
QVariant formatted(const QVariant& value, int digits);
// value x factor, rounded the same way; NULL when either is no number.
QVariant scaled(const QVariant& value, double factor, int digits);

} // namespace exchange
