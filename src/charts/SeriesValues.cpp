#include "charts/SeriesValues.h"

#include "units/DateText.h"
#include "units/NumberText.h"

namespace charts {

bool isEmptyField(const QVariant& value)
{
    return value.isNull() || !value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

std::optional<double> seriesNumber(const QVariant& value, QString& error)
{
    if (value.isNull() || !value.isValid()) {
        error = QString::fromLatin1(NullUseError);
        return std::nullopt;
    }
    if (value.typeId() == QMetaType::QString) {
        if (const auto number = units::parseNumber(value.toString()))
            return number;
        error = QString::fromLatin1(TypeMismatchError);
        return std::nullopt;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok) {
        error = QString::fromLatin1(TypeMismatchError);
        return std::nullopt;
    }
    return number;
}

std::optional<QDate> seriesDate(const QVariant& value, QString& error)
{
    if (value.isNull() || !value.isValid()) {
        error = QString::fromLatin1(NullUseError);
        return std::nullopt;
    }
    const QDate date = value.typeId() == QMetaType::QDate ? value.toDate() : units::fromIsoDate(value.toString());
    if (!date.isValid()) {
        error = QString::fromLatin1(TypeMismatchError);
        return std::nullopt;
    }
    return date;
}

} // namespace charts
