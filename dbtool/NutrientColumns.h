#pragma once

#include <QString>
#include <QStringList>

namespace dbtool {

// The 35 nutrient columns of the food, journal, recipe-sum and target tables, in NutrientID order
// (index 0 is NutrientID 1).
inline QStringList nutrientColumns()
{
    return {QStringLiteral("Calories"),       QStringLiteral("Carbs"),
            QStringLiteral("Fat"),            QStringLiteral("Protein"),
            QStringLiteral("Fiber"),          QStringLiteral("Calcium"),
            QStringLiteral("Iron"),           QStringLiteral("Sodium"),
            QStringLiteral("Potassium"),      QStringLiteral("Zinc"),
            QStringLiteral("VitaminA"),       QStringLiteral("VitaminE"),
            QStringLiteral("VitaminB6"),      QStringLiteral("VitaminB12"),
            QStringLiteral("VitaminC"),       QStringLiteral("SatFat"),
            QStringLiteral("MonoFat"),        QStringLiteral("PolyFat"),
            QStringLiteral("Cholesterol"),    QStringLiteral("Sugar"),
            QStringLiteral("Alcohol"),        QStringLiteral("CalFromFat"),
            QStringLiteral("CalFromFatPct"),  QStringLiteral("CalFromProtein"),
            QStringLiteral("CalFromProteinPct"), QStringLiteral("CalFromCarb"),
            QStringLiteral("CalFromCarbPct"), QStringLiteral("Custom1"),
            QStringLiteral("Custom2"),        QStringLiteral("Custom3"),
            QStringLiteral("Custom4"),        QStringLiteral("Custom5"),
            QStringLiteral("NetCarbs"),       QStringLiteral("SugarAlcohols"),
            QStringLiteral("TransFat")};
}

// Shares of calories: never scaled by servings.
inline bool isPercentColumn(const QString& column)
{
    return column == QLatin1String("CalFromFatPct") || column == QLatin1String("CalFromProteinPct")
        || column == QLatin1String("CalFromCarbPct");
}

} // namespace dbtool
