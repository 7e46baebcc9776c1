#include "core/DataAccess.h"

#include "core/MainDb.h"
#include "platform/ColumnInfo.h"
#include "platform/Database.h"
#include "platform/SqlText.h"
#include "platform/Statement.h"
#include "units/DateText.h"
#include "units/NumberText.h"

#include <QDate>
#include <QDateTime>

namespace core {
namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// "[Rank]" names the field Rank.
QString unbracketed(const QString& part)
{
    if (part.size() >= 2 && part.front() == u'[' && part.back() == u']')
        return part.mid(1, part.size() - 2);
    return part;
}

// The field a name can denote: "Field" or "table.Field". An expression such as "Max(x)" names no
// field (its value needs an alias), as it never has in this program.
int fieldIndexOf(const QList<platform::ColumnInfo>& columns, const QString& name)
{
    const QStringList parts = name.trimmed().split(u'.');
    if (parts.size() > 2)
        return -1;
    for (const QString& part : parts) {
        if (!platform::SqlText::isPlainIdentifier(unbracketed(part)))
            return -1;
    }
    const QString field = unbracketed(parts.last());
    const QString table = parts.size() == 2 ? unbracketed(parts.first()) : QString();
    for (int i = 0; i < columns.size(); ++i) {
        const platform::ColumnInfo& column = columns[i];
        const bool fieldMatches = sameName(column.name, field)
            || (!table.isEmpty() && sameName(column.origin, field));
        if (fieldMatches && (table.isEmpty() || sameName(column.table, table)))
            return i;
    }
    return -1;
}

// The platform's standard text of a value.
QString valueText(const QVariant& value, const platform::ColumnInfo& column)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return units::shortDate(value.toDate());
    case QMetaType::Double: return units::formatGeneral(value.toDouble());
    case QMetaType::LongLong: return QString::number(value.toLongLong());
    default: break;
    }
    const QString text = value.toString();
    // An aggregate over a date column (Max(ThisDate) AS LastDate) has no declared type: its
    // stored ISO text is still a date.
    if (column.isExpression() && text.size() == 10) {
        const QDate date = units::fromIsoDate(text);
        if (date.isValid())
            return units::shortDate(date);
    }
    return text;
}

QString lookupOn(platform::Database& db, const QString& sql, const platform::SqlParams& params,
                 const QString& fieldName)
{
    if (!db.isOpen())
        return {};
    platform::Statement statement(db, sql);
    // A lookup only reads, and runs exactly one statement.
    if (!statement.isValid() || statement.hasMoreStatements() || !statement.isReadOnly())
        return {};
    if (!statement.bind(params) || statement.step() != platform::Statement::Step::Row)
        return {};
    const int field = fieldIndexOf(statement.columns(), fieldName);
    if (field < 0)
        return {};
    const QVariant value = statement.value(field);
    return value.isValid() ? valueText(value, statement.columns()[field]) : QString();
}

QString chosenField(const QString& expression, const QString& fieldName)
{
    return fieldName.isEmpty() ? expression : fieldName;
}

} // namespace

QString lookupStatement(const QString& expression, const QString& table, const QString& criteria)
{
    QString sql = QStringLiteral("SELECT ") + expression + QStringLiteral(" FROM ") + table + u' ';
    if (!criteria.isEmpty())
        sql += QStringLiteral("WHERE ") + criteria;
    return sql + u';';
}

QString LookupValue(const QString& expression, const QString& table, const QString& criteria,
                    const QString& fieldName)
{
    return LookupValueIn(expression, table, criteria, fieldName, MainDB());
}

QString LookupValueBound(const QString& expression, const QString& table, const QString& criteria,
                         const platform::SqlParams& params, const QString& fieldName)
{
    return LookupValueBoundIn(expression, table, criteria, params, fieldName, MainDB());
}

QString LookupValueIn(const QString& expression, const QString& table, const QString& criteria,
                      const QString& fieldName, platform::Database& db)
{
    return LookupValueBoundIn(expression, table, criteria, {}, fieldName, db);
}

QString LookupValueBoundIn(const QString& expression, const QString& table, const QString& criteria,
                           const platform::SqlParams& params, const QString& fieldName, platform::Database& db)
{
    return lookupOn(db, lookupStatement(expression, table, criteria), params, chosenField(expression, fieldName));
}

QString SqlDate(const QVariant& value)
{
    QDate date;
    switch (value.typeId()) {
    case QMetaType::QDate: date = value.toDate(); break;
    case QMetaType::QDateTime: date = value.toDateTime().date(); break;
    case QMetaType::QString: date = units::parseDate(value.toString()); break;
    default: break;
    }
    return date.isValid() ? u'\'' + units::isoDate(date) + u'\'' : QString();
}

} // namespace core
