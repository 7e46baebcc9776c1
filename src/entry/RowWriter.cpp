#include "entry/RowWriter.h"

#include "core/MainDb.h"
#include "core/NextID.h"
#include "core/SaveError.h"
#include "platform/Database.h"
#include "platform/SqlText.h"
#include "platform/Transaction.h"
#include "units/DateText.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QDate>
#include <QHash>

namespace entry {
namespace {

using Kind = platform::ColumnInfo::Kind;

const QString ConversionError = QStringLiteral("Data type conversion error.");

std::optional<QVariant> wholeNumber(double value)
{
    if (!units::fitsWholeNumber(value))
        return std::nullopt;
    return QVariant(qlonglong(units::roundToLong(value)));
}

std::optional<double> numberOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? -1.0 : 0.0;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float: return value.toDouble();
    default: return units::parseNumber(value.toString());
    }
}

std::optional<QVariant> dateValue(const QVariant& value)
{
    const QDate date = value.typeId() == QMetaType::QDate ? value.toDate() : units::parseDate(value.toString());
    if (!date.isValid())
        return std::nullopt;
    return QVariant(date);
}

std::optional<QVariant> booleanValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value;
    const std::optional<double> number = numberOf(value);
    if (number)
        return QVariant(*number != 0);
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return QVariant(true);
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return QVariant(false);
    return std::nullopt;
}

QHash<QString, Kind> columnKinds(platform::Database& db, const QString& table)
{
    QHash<QString, Kind> kinds;
    for (const platform::FieldInfo& field : db.tableFields(table))
        kinds.insert(field.name.toLower(), platform::ColumnInfo::kindOf(field.declaredType));
    return kinds;
}

WriteResult failed(const QString& error)
{
    WriteResult result;
    result.error = error;
    result.reason = error;
    return result;
}

QVariantMap valuesOf(const NewRow& row)
{
    QVariantMap values;
    for (const auto& [field, value] : row.fields)
        values.insert(field, value);
    return values;
}

QString shownOf(const NewRow& row) { return row.shown.isEmpty() ? core::rowName(QDate(), QString()) : row.shown; }

// A row it names is gone: refused before anything is written.
WriteResult refusedForGone(const NewRow& row, const core::GoneRelation& gone)
{
    WriteResult result;
    result.error = gone.logged;
    result.reason = core::refusedRow(shownOf(row), gone.why);
    return result;
}

// The data file refused the insert: its message goes to the log, the user reads why in plain words.
WriteResult refusedByFile(const NewRow& row, const platform::DbError& error)
{
    WriteResult result;
    result.error = error.message;
    result.reason = core::refusedRow(shownOf(row), row.table, error, valuesOf(row));
    return result;
}

// The INSERT of the row with its id; the values converted to their columns.
std::optional<QString> insertSql(const NewRow& row, const QHash<QString, Kind>& kinds, qint64 id,
                                 platform::SqlParams& params, QString& error)
{
    QStringList names;
    QStringList marks;
    if (!row.idField.isEmpty()) {
        names << platform::SqlText::quoteIdentifier(row.idField);
        marks << QStringLiteral("?");
        params.add(id);
    }
    for (const auto& [field, value] : row.fields) {
        const auto kind = kinds.constFind(field.toLower());
        if (kind == kinds.constEnd()) {
            error = QStringLiteral("Item not found in this collection: %1").arg(field);
            return std::nullopt;
        }
        const std::optional<QVariant> converted = columnValue(*kind, value);
        if (!converted) {
            error = ConversionError + QStringLiteral(" (%1)").arg(field);
            return std::nullopt;
        }
        names << platform::SqlText::quoteIdentifier(field);
        marks << QStringLiteral("?");
        params.add(*converted);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(platform::SqlText::quoteIdentifier(row.table), names.join(QStringLiteral(", ")),
             marks.join(QStringLiteral(", ")));
}

} // namespace

std::optional<QVariant> columnValue(Kind kind, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    const bool emptyText = value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
    switch (kind) {
    case Kind::Text: return QVariant(value.toString());
    case Kind::Integer:
        if (emptyText)
            return QVariant();
        if (const std::optional<double> number = numberOf(value))
            return wholeNumber(*number);
        return std::nullopt;
    case Kind::Real:
        if (emptyText)
            return QVariant();
        if (const std::optional<double> number = numberOf(value))
            return QVariant(*number);
        return std::nullopt;
    case Kind::Date: return emptyText ? std::optional<QVariant>(QVariant()) : dateValue(value);
    case Kind::Boolean: return emptyText ? std::optional<QVariant>(QVariant(false)) : booleanValue(value);
    case Kind::Blob:
    case Kind::Unknown: break;
    }
    return value;
}

WriteResult writeNewRow(const NewRow& row)
{
    platform::Database& db = core::MainDB();
    if (!db.isOpen())
        return failed(QStringLiteral("The data file is not open."));
    const QHash<QString, Kind> kinds = columnKinds(db, row.table);
    if (kinds.isEmpty())
        return failed(QStringLiteral("Table not found: %1").arg(row.table));

    platform::Transaction transaction(db);
    if (const std::optional<core::GoneRelation> gone = core::goneRelation(row.table, valuesOf(row)))
        return refusedForGone(row, *gone);
    std::optional<double> id = 0;
    if (!row.idField.isEmpty())
        id = units::parseNumber(core::GetNextID(row.table, row.personId));
    if (!id)
        return failed(QStringLiteral("Type mismatch"));
    platform::SqlParams params;
    QString error;
    const std::optional<QString> sql = insertSql(row, kinds, qint64(*id), params, error);
    if (!sql)
        return failed(error);
    if (!db.execute(*sql, params) || (row.alongWith && !row.alongWith()))
        return refusedByFile(row, db.lastError());
    if (!transaction.commit())
        return refusedByFile(row, transaction.error());
    WriteResult result;
    result.ok = true;
    result.id = qint64(*id);
    return result;
}

} // namespace entry
