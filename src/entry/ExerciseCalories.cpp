#include "entry/ExerciseCalories.h"

#include "core/DataAccess.h"
#include "core/HealthCalcs.h"
#include "core/MainState.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

namespace entry {
namespace {

std::optional<double> numberOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong ||
        value.typeId() == QMetaType::Int)
        return value.toDouble();
    return units::parseNumber(value.toString());
}

} // namespace

double exerciseCalories(const QVariant& catalogueCalories, const QVariant& catalogueDuration, const QString& minutes,
                        bool scaleByWeight, std::optional<double> dayWeight, int uomId)
{
    double calories = numberOf(catalogueCalories).value_or(0);
    if (scaleByWeight) {
        const double base = uomId == core::UomPounds ? CatalogueWeightPounds : CatalogueWeightKilograms;
        const double factor = dayWeight ? *dayWeight / base : 1;
        calories = units::roundHalfEven(units::roundHalfEven(calories) * factor);
    }
    const std::optional<double> duration = numberOf(catalogueDuration);
    const std::optional<double> typed = units::parseNumber(minutes);
    if (duration && *duration != 0 && typed)
        calories = calories * (*typed / *duration);
    return calories;
}

std::optional<double> weightOnDay(const QString& dateText)
{
    const QString criteria = QStringLiteral("weight_loss.PersonID=%1 And weight_loss.ThisDate=%2")
                                 .arg(core::mainState().CurrentPersonID, core::SqlDate(dateText));
    return units::parseNumber(core::LookupValue(QStringLiteral("ThisWeight"), QStringLiteral("weight_loss"), criteria));
}

} // namespace entry
