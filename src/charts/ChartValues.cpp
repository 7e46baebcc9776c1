#include "charts/ChartValues.h"

#include "charts/ChartError.h"
#include "units/DateText.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace charts {
namespace {

const QDate DayZero(1899, 12, 30);

QString wholeNumberText(double value)
{
    // Labels are 64-bit whole numbers: daily sums in milligrams run far past 16 bits.
    if (!(std::abs(value) < 9.2e18))
        throw ChartError(ChartErrors::Overflow);
    const long long whole = units::roundToLong(value);
    // Written numbers keep a place for the sign and end with a blank.
    return (whole < 0 ? QString() : QStringLiteral(" ")) + QString::number(whole) + QLatin1Char(' ');
}

bool isNumeric(const QVariant& cell)
{
    switch (cell.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

} // namespace

double checkedDivide(double a, double b)
{
    if (b == 0)
        throw ChartError(a == 0 ? ChartErrors::Overflow : ChartErrors::DivisionByZero);
    return a / b;
}

double cellNumber(const QVariant& cell)
{
    if (!cell.isValid() || cell.isNull())
        return 0;
    if (cell.typeId() == QMetaType::Bool)
        return cell.toBool() ? -1 : 0;
    if (isNumeric(cell))
        return cell.toDouble();
    if (cell.typeId() == QMetaType::QDate)
        return double(DayZero.daysTo(cell.toDate()));
    if (cell.typeId() == QMetaType::QString) {
        if (const std::optional<double> number = units::parseNumber(cell.toString()))
            return *number;
    }
    throw ChartError(ChartErrors::TypeMismatch);
}

QString cellText(const QVariant& cell)
{
    if (!cell.isValid() || cell.isNull())
        return {};
    if (cell.typeId() == QMetaType::Bool)
        return cell.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (isNumeric(cell))
        return units::formatGeneral(cell.toDouble());
    if (cell.typeId() == QMetaType::QDate)
        return units::shortDate(cell.toDate());
    if (cell.typeId() == QMetaType::QDateTime)
        return units::shortDate(cell.toDateTime().date());
    return cell.toString();
}


QString dataLabelText(double value)
{
    if (value >= 1 || value <= -1) {
        // A value equal to its whole part is written as a whole number.
        if (checkedDivide(value, std::floor(value)) != 1)
            return units::formatNumber(value, QStringLiteral("0.0"));
        return wholeNumberText(value);
    }
    if (value == 0)
        return wholeNumberText(value);
    return units::formatNumber(value, QStringLiteral("0.0"));
}

} // namespace charts
