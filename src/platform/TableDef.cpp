#include "platform/TableDef.h"

#include "platform/SqlText.h"
#include "units/DateText.h"

#include <QDate>

namespace platform {
namespace {

QString quotedList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& n : names)
        quoted.append(SqlText::quoteIdentifier(n));
    return quoted.join(QStringLiteral(", "));
}

// DDL takes no bound parameters; defaults are constants of the code, written as literals.
QString literal(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return u'\'' + units::isoDate(value.toDate()) + u'\'';
    default: {
        QString text = value.toString();
        text.replace(u'\'', QStringLiteral("''"));
        return u'\'' + text + u'\'';
    }
    }
}

QString columnSql(const FieldDef& f)
{
    const QString name = SqlText::quoteIdentifier(f.name);
    QString sql = name + u' ';
    switch (f.type) {
    case FieldType::Byte:
        sql += QStringLiteral("INTEGER CHECK (%1 BETWEEN 0 AND 255)").arg(name);
        break;
    case FieldType::Integer:
    case FieldType::Long:
        sql += QStringLiteral("INTEGER");
        break;
    case FieldType::Single:
    case FieldType::Double:
        sql += QStringLiteral("REAL");
        break;
    case FieldType::Date:
        sql += QStringLiteral("DATE");
        break;
    case FieldType::Text:
    case FieldType::Memo:
        sql += QStringLiteral("TEXT COLLATE NOCASE");
        break;
    case FieldType::YesNo:
        sql += QStringLiteral("BOOLEAN NOT NULL DEFAULT %1 CHECK (%2 IN (0,1))")
                   .arg(f.defaultValue.isValid() ? literal(f.defaultValue.toBool()) : QStringLiteral("0"), name);
        return sql;
    }
    if (f.required)
        sql += QStringLiteral(" NOT NULL");
    if (f.defaultValue.isValid())
        sql += QStringLiteral(" DEFAULT ") + literal(f.defaultValue);
    return sql;
}

} // namespace

QString TableDef::createSql() const
{
    QStringList parts;
    for (const FieldDef& f : fields)
        parts.append(columnSql(f));
    if (!primaryKey.isEmpty())
        parts.append(QStringLiteral("PRIMARY KEY (%1)").arg(quotedList(primaryKey)));
    for (const ForeignKeyDef& fk : foreignKeys) {
        parts.append(QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 (%3) ON DELETE CASCADE ON UPDATE CASCADE")
                         .arg(quotedList(fk.fields), SqlText::quoteIdentifier(fk.parentTable), quotedList(fk.parentFields)));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(SqlText::quoteIdentifier(name), parts.join(QStringLiteral(", ")));
}

QString IndexDef::createSql() const
{
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), SqlText::quoteIdentifier(name),
             SqlText::quoteIdentifier(table), quotedList(fields));
}

} // namespace platform
