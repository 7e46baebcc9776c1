#include "journal/NutrientCatalogue.h"

#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QCoreApplication>

#include <array>

namespace journal {
namespace {

constexpr std::array<NutrientColumn, NutrientCount> catalogue{{
    {1, "Calories", "0"},
    {2, "Carbs", "0.00"},
    {3, "Fat", "0.00"},
    {4, "Protein", "0.00"},
    {5, "Fiber", "0.000"},
    {6, "Calcium", "0.00"},
    {7, "Iron", "0.000"},
    {8, "Sodium", "0.00"},
    {9, "Potassium", "0.00"},
    {10, "Zinc", "0.000"},
    {11, "VitaminA", "0.00"},
    {12, "VitaminE", "0.000"},
    {13, "VitaminB6", "0.000"},
    {14, "VitaminB12", "0.000"},
    {15, "VitaminC", "0.00"},
    {16, "SatFat", "0.000"},
    {17, "MonoFat", "0.000"},
    {18, "PolyFat", "0.000"},
    {19, "Cholesterol", "0.00"},
    {20, "Sugar", "0.000"},
    {21, "Alcohol", "0.000"},
    {22, "CalFromFat", "0"},
    {23, "CalFromFatPct", "0"},
    {24, "CalFromProtein", "0"},
    {25, "CalFromProteinPct", "0"},
    {26, "CalFromCarb", "0"},
    {27, "CalFromCarbPct", "0"},
    {28, "Custom1", "0.00"},
    {29, "Custom2", "0.00"},
    {30, "Custom3", "0.00"},
    {31, "Custom4", "0.00"},
    {32, "Custom5", "0.00"},
    {33, "NetCarbs", "0"},
    {34, "SugarAlcohols", "0.000"},
    {35, "TransFat", "0.000"},
}};

} // namespace

const NutrientColumn* nutrientColumn(int nutrientId)
{
    if (nutrientId < 1 || nutrientId > NutrientCount)
        return nullptr;
    return &catalogue[std::size_t(nutrientId - 1)];
}

const NutrientColumn* findNutrientColumn(const QString& fieldName)
{
    for (const NutrientColumn& column : catalogue) {
        if (fieldName.compare(QLatin1String(column.fieldName), Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

QString NutrientFormat(const QString& fieldName)
{
    for (const NutrientColumn& column : catalogue) {
        if (fieldName == QLatin1String(column.fieldName))
            return QString::fromLatin1(column.format);
    }
    return QStringLiteral("0.00");
}

QString formatNutrient(double value, const QString& fieldName)
{
    return units::formatNumber(value, NutrientFormat(fieldName));
}

double netCarbsFromParts(double carbs, double fiber, double sugarAlcohols, double servings)
{
    const double parts = units::decimalSum(units::decimalProduct(fiber, servings), units::decimalProduct(sugarAlcohols, servings));
    return units::decimalSum(units::decimalProduct(carbs, servings), -parts);
}

QString targetRefusal(int nutrientId, const QString& name, const QString& text)
{
    constexpr double MostPercent = 255;
    if (!isCaloriePercent(nutrientId))
        return {};
    const std::optional<double> number = units::parseNumber(text.trimmed());
    if (!number || (*number >= 0 && *number <= MostPercent))
        return {};
    return QCoreApplication::translate("journal", "\"%1\" must be a number from 0 to 255.").arg(name);
}

} // namespace journal
