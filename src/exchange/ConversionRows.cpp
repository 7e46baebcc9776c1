#include "exchange/ConversionRows.h"

#include "platform/Database.h"
#include "platform/Statement.h"
#include "units/Rounding.h"

namespace exchange {
namespace {

std::optional<double> numberOf(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

} // namespace

QHash<QString, int> SourceRow::indexOf(const QList<platform::ColumnInfo>& columns)
{
    QHash<QString, int> index;
    // Backwards, so that a repeated name keeps its first column, as the search by name does. The
    // name as written is there too, so that a field asked for as the table writes it needs no
    // lower-case copy.
    for (int i = int(columns.size()) - 1; i >= 0; --i)
        index.insert(columns[i].name.toLower(), i);
    for (int i = int(columns.size()) - 1; i >= 0; --i) {
        if (index.value(columns[i].name.toLower()) == i)
            index.insert(columns[i].name, i);
    }
    return index;
}

std::optional<int> SourceRow::place(const QString& name) const
{
    if (m_index) {
        auto found = m_index->constFind(name);
        if (found == m_index->constEnd())
            found = m_index->constFind(name.toLower());
        if (found == m_index->constEnd())
            return std::nullopt;
        return *found;
    }
    for (int i = 0; i < m_columns->size(); ++i) {
        if (m_columns->at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

std::optional<QVariant> SourceRow::field(const QString& name) const
{
    const std::optional<int> at = place(name);
    if (!at)
        return std::nullopt;
    return m_rows ? m_rows->value(*at) : m_values->value(*at);
}

void TargetRow::set(const QString& name, const QVariant& value) { setAt(name, value, -1); }

void TargetRow::clear()
{
    m_names.clear();
    m_values.clear();
    m_columns.clear();
    m_rows = nullptr;
}

void TargetRow::setAt(const QString& name, const QVariant& value, int column)
{
    const int at = m_names.indexOf(name);
    if (at >= 0) {
        m_values[at] = value;
        m_columns[at] = column;
        return;
    }
    m_names << name;
    m_values << value;
    m_columns << column;
}

bool TargetRow::copy(const SourceRow& source, const QString& name)
{
    const std::optional<int> at = source.place(name);
    if (!at)
        return false;
    // A row takes its unchanged fields from one statement; any other source is read.
    if (source.m_rows && (!m_rows || m_rows == source.m_rows)) {
        m_rows = source.m_rows;
        setAt(name, QVariant(), *at);
    } else {
        set(name, source.m_rows ? source.m_rows->value(*at) : source.m_values->value(*at));
    }
    return true;
}

void TargetRow::copyAll(const SourceRow& source, const QStringList& names)
{
    for (const QString& name : names)
        copy(source, name);
}

// Older files may hold the original's -1 for yes; the target keeps 1.
bool TargetRow::copyFlag(const SourceRow& source, const QString& name)
{
    const std::optional<QVariant> value = source.field(name);
    if (!value)
        return false;
    set(name, value->isNull() ? QVariant() : QVariant(value->toBool()));
    return true;
}

bool TargetRow::insertInto(platform::Database& db, const QString& table, const QStringList& targetFields,
                           const QString& keptKey) const
{
    return RowInserter(db, table, targetFields, keptKey).insert(*this);
}

RowInserter::RowInserter(platform::Database& db, const QString& table, const QStringList& targetFields,
                         const QString& keptKey)
    : m_db(db), m_table(table), m_targetFields(targetFields), m_keptKey(keptKey)
{
}

RowInserter::~RowInserter() = default;

RowInserter::Prepared& RowInserter::preparedFor(const TargetRow& row)
{
    if (m_last && row.m_names == m_lastNames)
        return *m_last;
    m_lastNames = row.m_names;
    m_last = &preparedFor(row.m_names.join(u','), row);
    return *m_last;
}

RowInserter::Prepared& RowInserter::preparedFor(const QString& key, const TargetRow& row)
{
    auto found = m_prepared.find(key);
    if (found != m_prepared.end())
        return *found;
    Prepared prepared;
    QStringList names;
    for (int i = 0; i < row.m_names.size(); ++i) {
        if (!m_targetFields.contains(row.m_names[i], Qt::CaseInsensitive))
            continue;
        names << row.m_names[i];
        prepared.kept << i;
    }
    const QString marks = QStringList(QList<QString>(names.size(), QStringLiteral("?"))).join(QStringLiteral(", "));
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_table, names.join(QStringLiteral(", ")), marks);
    if (!m_keptKey.isEmpty()) {
        QStringList sets;
        for (const QString& name : names)
            sets << name + QStringLiteral(" = excluded.") + name;
        sql += QStringLiteral(" ON CONFLICT(%1) DO UPDATE SET %2").arg(m_keptKey, sets.join(QStringLiteral(", ")));
    }
    prepared.statement = std::make_shared<platform::Statement>(m_db, sql + QLatin1Char(';'));
    return *m_prepared.insert(key, std::move(prepared));
}

bool RowInserter::insert(const TargetRow& row)
{
    Prepared& prepared = preparedFor(row);
    platform::Statement& statement = *prepared.statement;
    statement.reset();
    int parameter = 0;
    for (int i : prepared.kept) {
        const int column = row.m_columns[i];
        if (column >= 0)
            statement.bindColumn(++parameter, *row.m_rows, column);
        else
            statement.bindAt(++parameter, row.m_values[i]);
    }
    return m_db.executeBound(statement);
}

QStringList fieldNames(platform::Database& db, const QString& table)
{
    QStringList names;
    for (const platform::FieldInfo& field : db.tableFields(table))
        names << field.name;
    return names;
}

QVariant formatted(const QVariant& value, int digits)
{
    const std::optional<double> number = numberOf(value);
    if (!number)
        return {};
    return units::roundHalfAwayFromZero(*number, digits);
}

QVariant scaled(const QVariant& value, double factor, int digits)
{
    const std::optional<double> number = numberOf(value);
    if (!number)
        return {};
    return units::roundHalfAwayFromZero(*number * factor, digits);
}

} // namespace exchange
