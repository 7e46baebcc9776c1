#include "platform/FieldText.h"

#include "units/DateText.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QLocale>

namespace platform {
namespace {

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

bool isWholeNumber(const QVariant& value)
{
    return isNumber(value) && value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float;
}

} // namespace

bool FieldText::isNumberPattern(const QString& format)
{
    // Most cells have no format at all.
    if (format.isEmpty())
        return false;
    static const QStringList named = {QStringLiteral("Standard"), QStringLiteral("Fixed"), QStringLiteral("General Number")};
    for (const QString& name : named) {
        if (format.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    for (QChar c : format) {
        if (c != u'0' && c != u'#' && c != u',' && c != u'.')
            return false;
    }
    return true;
}

QString FieldText::dateText(const QDate& date, const QString& format)
{
    const QString lower = format.toLower();
    const bool twoDigits = lower.contains(QLatin1String("yy")) && !lower.contains(QLatin1String("yyyy"));
    return twoDigits ? units::gridDate(date) : units::shortDate(date);
}

QString FieldText::toText(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDate)
        return dateText(value.toDate(), format);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    if (isNumber(value)) {
        if (isNumberPattern(format))
            return units::formatNumber(value.toDouble(), format);
        if (isWholeNumber(value)) {
            QLocale locale;
            locale.setNumberOptions(QLocale::OmitGroupSeparator);
            return locale.toString(value.toLongLong());
        }
        return units::formatGeneral(value.toDouble());
    }
    return value.toString();
}

std::optional<bool> FieldText::parseYesNo(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("false") || t == QLatin1String("no"))
        return false;
    if (t == QLatin1String("-1") || t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("yes"))
        return true;
    return std::nullopt;
}

std::optional<QVariant> FieldText::fromText(const QString& text, ColumnInfo::Kind kind)
{
    if (kind == ColumnInfo::Kind::Boolean) {
        const auto yes = parseYesNo(text);
        return yes ? std::optional<QVariant>(QVariant(*yes)) : std::nullopt;
    }
    if (text.trimmed().isEmpty())
        return QVariant();
    switch (kind) {
    case ColumnInfo::Kind::Integer:
    case ColumnInfo::Kind::Real: {
        // NaN and infinity are no values: SQLite would store NaN as an empty field. A whole-number
        // field rounds what it is given, so it refuses what no whole number it holds can be.
        const auto number = units::parseNumber(text);
        const bool fits = number && (kind == ColumnInfo::Kind::Real || units::fitsWholeNumber(*number));
        return fits ? std::optional<QVariant>(QVariant(*number)) : std::nullopt;
    }
    case ColumnInfo::Kind::Date: {
        const QDate date = units::parseDate(text);
        return date.isValid() ? std::optional<QVariant>(QVariant(date)) : std::nullopt;
    }
    default:
        return QVariant(text);
    }
}

QString FieldText::refusal(const QString& text, const QString& field)
{
    constexpr qsizetype shown = 40;
    const QString quoted = text.size() > shown ? text.left(shown) + QChar(0x2026) : text;
    return QStringLiteral("\"%1\" is not a valid entry for %2.").arg(quoted, field);
}

} // namespace platform
