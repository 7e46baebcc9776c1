#include "profiles/SetupRules.h"

#include "core/NumberHelpers.h"
#include "journal/NutrientModel.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

namespace profiles {

QList<ListEntry> lineWidthEntries()
{
    return {{1, QStringLiteral("Very Fine (default)")}, {2, QStringLiteral("Fine")},
            {3, QStringLiteral("Medium-Fine")},         {4, QStringLiteral("Medium")},
            {5, QStringLiteral("Medium-Heavy")},        {6, QStringLiteral("Heavy")},
            {7, QStringLiteral("Very Heavy")},          {8, QStringLiteral("Huge")}};
}

QList<ListEntry> diaryTabEntries(bool lumara)
{
    QList<ListEntry> entries{{0, QStringLiteral("Notes")},
                             {1, QStringLiteral("Meals/Snacks")},
                             {2, QStringLiteral("Exercises/Workouts")},
                             {3, QStringLiteral("Body Measurements")}};
    if (lumara)
        entries.append({4, QStringLiteral("LUMARA Journal")});
    return entries;
}

QList<ListEntry> uomEntries()
{
    return {{1, QStringLiteral("US/Imperial (Pounds and Inches)"), QStringLiteral("Lbs")},
            {2, QStringLiteral("Metric (Kilograms and Meters)"), QStringLiteral("Kg")}};
}

QList<ListEntry> nutrientEntries(const journal::NutrientModel& model)
{
    QList<ListEntry> entries;
    for (int slot = 1; slot <= journal::SelectedNutrientSlots; ++slot) {
        const journal::SelectedNutrient& nutrient = model.SelectedNutrients[std::size_t(slot)];
        if (nutrient.NutrientID == 0 || !nutrient.NutTotal)
            continue;
        QString text = nutrient.NutDescPlusUoM;
        if (nutrient.NutrientID == 1)
            text = QStringLiteral("Calories Consumed (kcal)");
        else if (nutrient.NutrientID >= 28 && nutrient.NutrientID <= 32)
            text = nutrient.NutDescPlusUoM + QStringLiteral(" (") + nutrient.NutDescription + QLatin1Char(')');
        entries.append({nutrient.NutrientID, text});
    }
    entries.append({101, QStringLiteral("Calories Burned (kcal)")});
    entries.append({102, QStringLiteral("Net Calories (kcal)")});
    return entries;
}

std::optional<UnitCaptions> unitCaptions(int uomID)
{
    if (uomID == 1)
        return UnitCaptions{QStringLiteral("Goal (lbs.)"), QStringLiteral("Ht (ft.)"), QStringLiteral("Ht (in.)"),
                            QStringLiteral("lbs.")};
    if (uomID == 2)
        return UnitCaptions{QStringLiteral("Goal (kg.)"), QStringLiteral("Ht (m.)"), QStringLiteral("Ht (cm.)"),
                            QStringLiteral("kg.")};
    return std::nullopt;
}

std::optional<QString> weeklyAmountForUnit(int uomID, const QString& text)
{
    if (uomID != 1 && uomID != 2)
        return std::nullopt;
    const double otherDefault = uomID == 1 ? 0.9 : 2.0;
    const auto number = units::parseNumber(text);
    if (!number || *number == otherDefault)
        return weeklyRewardDefault(uomID);
    return std::nullopt;
}

std::optional<QString> checkedGoal(const QString& text)
{
    const auto number = units::parseNumber(text);
    if (!number || *number <= 0)
        return QStringLiteral("0");
    return std::nullopt;
}

std::optional<QString> checkedHeight(const QString& text)
{
    const auto number = units::parseNumber(text);
    if (!number || units::roundHalfEven(*number) < 1)
        return QStringLiteral("0");
    return std::nullopt;
}

InchesCheck limitedInches(const QString& text, int uomID)
{
    const core::WholeNumber inches = core::textToInteger(text);
    if (!inches.ok())
        return {std::nullopt, core::conversionErrorText(inches.error)};
    if (uomID == 1 && inches.value > 11)
        return {QStringLiteral("11"), {}};
    return {};
}

// Written in the user's locale, with the decimals the defaults have always shown ("0.25", "2.0").
QString dailyRewardDefault(int uomID)
{
    return uomID == 1 ? units::formatNumber(0.5, QStringLiteral("0.0")) : units::formatNumber(0.25, QStringLiteral("0.00"));
}

QString weeklyRewardDefault(int uomID) { return units::formatNumber(uomID == 1 ? 2.0 : 0.9, QStringLiteral("0.0")); }

QString rewardTitle(int rewardType)
{
    switch (rewardType) {
    case 1:
        return QStringLiteral("Personal Reward");
    case 2:
        return QStringLiteral("Daily Reward");
    case 3:
        return QStringLiteral("Weekly Reward");
    default:
        return {};
    }
}


} // namespace profiles
