#include "core/OptionSet.h"

#include "core/DataAccess.h"
#include "core/Logs.h"
#include "core/MainState.h"
#include "core/NumberHelpers.h"
#include "core/Options.h"
#include "core/Registry.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"

namespace core {
namespace keys = platform::keys;

namespace {

template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

OptionRule listed(const QStringList& texts) { return {OptionRule::Kind::Listed, texts, 0, 0}; }
OptionRule notEmpty() { return {OptionRule::Kind::NotEmpty, {}, 0, 0}; }
OptionRule range(int low, int high) { return {OptionRule::Kind::Range, {}, low, high}; }

const QStringList FlagTexts{QStringLiteral("-1"), QStringLiteral("0")};

// Saved options are the rule; the few that their own windows write say so.
enum Saving { Saved, NotSaved };

template <typename T>
std::function<OptionTarget()> member(T Options::*field)
{
    return [field]() -> OptionTarget { return &(options().*field); };
}

template <typename T>
std::function<OptionTarget()> chartMember(Options::PerChart<T> Options::*field, int chart)
{
    return [field, chart]() -> OptionTarget { return &(options().*field)[chart]; };
}

OptionDefinition flag(const QString& name, std::function<OptionTarget()> target, bool defaultValue,
                      Saving saving = Saved)
{
    return {name, OptionType::Boolean, platform::Settings::fromBool(defaultValue), listed(FlagTexts),
            saving == Saved, std::move(target), {}};
}

OptionDefinition number(const QString& name, OptionType type, std::function<OptionTarget()> target,
                        int defaultValue, OptionRule rule, Saving saving = Saved)
{
    return {name, type, QString::number(defaultValue), std::move(rule), saving == Saved, std::move(target), {}};
}

QStringList numberTexts(int from, int to)
{
    QStringList texts;
    for (int i = from; i <= to; ++i)
        texts << QString::number(i);
    return texts;
}

void loadUomDisplay()
{
    options().UomDisplay = LookupValue(QStringLiteral("UomDisplay"), QStringLiteral("uom"),
                                       QStringLiteral("UomID=") + QString::number(options().UomID));
}

void copyPersonID() { mainState().LastPersonID = mainState().CurrentPersonID; }

void appendChartOptions(QList<OptionDefinition>& list, int chart)
{
    const auto name = [chart](const char* base) { return keys::chartOption(base, chart); };
    list << flag(name(keys::ShowGridlines), chartMember(&Options::ShowGridlines, chart), true)
         << flag(name(keys::ShowDataLabels), chartMember(&Options::ShowDataLabels, chart), false)
         << flag(name(keys::PlotPoints), chartMember(&Options::PlotPoints, chart), true)
         << number(name(keys::LineWidth), OptionType::Integer, chartMember(&Options::LineWidth, chart), 1, notEmpty())
         << number(name(keys::LineColor), OptionType::Long, chartMember(&Options::LineColor, chart), 0xFF0000,
                   notEmpty())
         << number(name(keys::PointColor), OptionType::Long, chartMember(&Options::PointColor, chart), 0, notEmpty());
}

QList<OptionDefinition> buildDefinitions()
{
    using T = OptionType;
    QList<OptionDefinition> list;
    OptionDefinition uom = number(keys::UomID, T::Integer, member(&Options::UomID), 1, listed({"1", "2"}));
    uom.afterLoad = loadUomDisplay;
    list << uom << flag(keys::OpenToday, member(&Options::OpenToday), true)
         << flag(keys::ShowLoss, member(&Options::ShowLoss), false)
         << flag(keys::ColorCoding, member(&Options::ColorCoding), true)
         << number(keys::LossFactor, T::Integer, member(&Options::LossFactor), 1, listed({"-1", "1"}))
         << flag(keys::ShowCalories, member(&Options::ShowCalories), true)
         << number(keys::NutrientID, T::Integer, member(&Options::NutrientID), 102, notEmpty());
    for (int chart = 1; chart <= 4; ++chart)
        appendChartOptions(list, chart);
    list << number(keys::BodyMeasDefault, T::Integer, member(&Options::BodyMeasDefault), 1, listed(numberTexts(1, 8)))
         << flag(keys::LinkDisclaimer, member(&Options::LinkDisclaimer), false)
         << flag(keys::RecalcCalories, member(&Options::RecalcCalories), true)
         << flag(keys::ShowSplash, member(&Options::ShowSplash), true)
         << flag(keys::ConfirmDeletes, member(&Options::ConfirmDeletes), true)
         << number(keys::ConfirmMealsUpdates, T::Integer, member(&Options::ConfirmMealsUpdates), 2,
                   listed(numberTexts(0, 2)))
         << number(keys::ConfirmExerciseUpdates, T::Integer, member(&Options::ConfirmExerciseUpdates), 2,
                   listed(numberTexts(0, 2)))
         << flag(keys::SmartDates, member(&Options::SmartDates), true)
         << flag(keys::BodyFat, member(&Options::BodyFat), true)
         << flag(keys::NetCaloriesBMR, member(&Options::NetCaloriesBMR), true);
    OptionDefinition person{keys::PersonID, T::Text, QStringLiteral("1"), notEmpty(), false,
                            [] { return OptionTarget(&mainState().CurrentPersonID); }, copyPersonID};
    list << person << number(keys::NotesLines, T::Integer, member(&Options::NotesLines), 3, range(1, 10), NotSaved)
         << number(keys::DefaultDiaryTab, T::Integer, member(&Options::DefaultDiaryTab), 1, range(0, 10))
         << number(keys::LastDiaryView, T::Integer, member(&Options::LastDiaryView), 2, range(0, 2), NotSaved)
         << number(keys::LastPlannerView, T::Integer, member(&Options::LastPlannerView), 2, range(0, 2), NotSaved)
         << flag(keys::ShowTutorial, member(&Options::ShowTutorial), true, NotSaved)
         << flag(keys::MedicalDisclaimer, member(&Options::MedicalDisclaimer), false)
         << flag(keys::FastFoodDisclaimer, member(&Options::FastFoodDisclaimer), false, NotSaved)
         << number(keys::LastRecordTypeMeals, T::Integer, member(&Options::LastRecordTypeMeals), -1, range(-3, 3),
                   NotSaved);
    return list;
}

bool isValid(const OptionRule& rule, const QString& text)
{
    switch (rule.kind) {
    case OptionRule::Kind::Listed: return rule.texts.contains(text);
    case OptionRule::Kind::NotEmpty: return !text.isEmpty();
    case OptionRule::Kind::Range: {
        const WholeNumber value = textToInteger(text);
        return value.ok() && value.value >= rule.low && value.value <= rule.high;
    }
    }
    return false;
}

// Sets the option from a text that passed its rule. A number that does not convert leaves the
// value as it was and answers the error.
ConversionError store(const OptionDefinition& option, const QString& text)
{
    ConversionError error = ConversionError::None;
    std::visit(Overloaded{
                   [&](bool* value) { *value = text == FlagTexts.first(); },
                   [&](int* value) {
                       const WholeNumber n = option.type == OptionType::Long ? textToLong(text) : textToInteger(text);
                       if (n.ok())
                           *value = n.value;
                       error = n.error;
                   },
                   [&](QString* value) { *value = text; },
               },
               option.target());
    return error;
}

void loadOption(const OptionDefinition& option, bool writeDefaults)
{
    const QString text = GetSettingString(keys::ProgramKey, option.name);
    if (isValid(option.rule, text)) {
        const ConversionError error = store(option, text);
        if (error != ConversionError::None)
            LogError(QStringLiteral("basMain"), QStringLiteral("LoadControlValues"), conversionErrorText(error));
    } else if (writeDefaults) {
        store(option, option.defaultText);
        SaveSettingString(keys::ProgramKey, option.name, option.defaultText);
    }
    if (option.afterLoad)
        option.afterLoad();
}

} // namespace

const QList<OptionDefinition>& optionDefinitions()
{
    static const QList<OptionDefinition> definitions = buildDefinitions();
    return definitions;
}

QString optionText(const OptionDefinition& option)
{
    return std::visit(Overloaded{
                          [](bool* value) { return platform::Settings::fromBool(*value); },
                          [](int* value) { return QString::number(*value); },
                          [](QString* value) { return *value; },
                      },
                      option.target());
}

void LoadControlValues(bool writeDefaults)
{
    for (const OptionDefinition& option : optionDefinitions())
        loadOption(option, writeDefaults);
    options().FoodSortOrder = QStringLiteral("0");
}

void SaveControlValues()
{
    // One write of the settings file: a crash leaves every option as it was or as chosen.
    const platform::Settings::Batch batch;
    for (const OptionDefinition& option : optionDefinitions()) {
        if (option.saved)
            SaveSettingString(keys::ProgramKey, option.name, optionText(option));
    }
}

} // namespace core
