#include "exchange/ConversionRows.h"

#include "platform/Database.h"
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

std::optional<QVariant> SourceRow::field(const QString& name) const
{
    for (int i = 0; i < m_columns->size(); ++i) {
        if (m_columns->at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return m_values->value(i);
    }
    return std::nullopt;
}

void TargetRow::set(const QString& name, const QVariant& value)
{
    const int at = m_names.indexOf(name);
    if (at >= 0) {
        m_values[at] = value;
        return;
    }
    m_names << name;
    m_values << value;
}

bool TargetRow::copy(const SourceRow& source, const QString& name)
{
    const std::optional<QVariant> value = source.field(name);
    if (!value)
        return false;
    set(name, *value);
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
    QStringList names;
    QVariantList values;
    for (int i = 0; i < m_names.size(); ++i) {
        if (!targetFields.contains(m_names[i], Qt::CaseInsensitive))
            continue;
        names << m_names[i];
        values << m_values[i];
    }
    const QString marks = QStringList(QList<QString>(names.size(), QStringLiteral("?"))).join(QStringLiteral(", "));
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QStringLiteral(", ")), marks);
    if (!keptKey.isEmpty()) {
        QStringList sets;
        for (const QString& name : names)
            sets << name + QStringLiteral(" = excluded.") + name;
        sql += QStringLiteral(" ON CONFLICT(%1) DO UPDATE SET %2").arg(keptKey, sets.join(QStringLiteral(", ")));
    }
    return db.execute(sql + QLatin1Char(';'), values);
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
