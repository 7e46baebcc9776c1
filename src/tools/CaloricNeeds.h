#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

// The caloric-needs estimator's arithmetic and texts: the calories burned at rest (the basal
// metabolic rate of core::CalcBMR) and at three levels of daily activity, and the advice for the
// level chosen.
namespace tools {

struct ActivityLevel {
    QString caption;  // the column's option
    QString examples; // the activities under it
    double multiplier;
    QString opening;  // the advice's first words
    int connectorX;   // where the connector drops from the column, in twips
};
inline constexpr int ActivityLevelCount = 3;
// Light, moderate and heavy, left to right.
const std::array<ActivityLevel, ActivityLevelCount>& activityLevels();

// The line above the figure before and after a calculation.
QString caloricNeedsPrompt();
QString caloricNeedsLeadIn();

// "1808 calories." for the rate at rest, rounded half to even.
QString restingCaloriesText(double bmr);
// "2440 calories" for a column: the unrounded rate times the column's multiplier, rounded.
QString activityCaloriesText(double bmr, int column);

// The advice for a column, from the column's figure and the figure at rest as shown (its last
// character, the full stop, is dropped). currentWeight tells the two weight options apart.
QString caloricAdvice(int column, const QString& amount, const QString& restingText, bool currentWeight);

// The profile's height as the panel shows it: total inches, or total centimetres for metric
// profiles, decimals as stored ("70 Inches", "175 Cm").
QString heightCaption(double first, double second, int uomId);
// The height the formula takes: the same total, rounded half to even.
std::optional<int> formulaHeight(double first, double second, int uomId);

// The age the calculation takes for "Use My Current Age": this year less the year of birth.
int calendarYearsOld(const QDate& birth, const QDate& today);

// What the estimator needs of one calculation. The window fills it from its boxes and the
// profile; anything unknown stays empty.
struct CaloricInputs {
    std::optional<double> weight;
    std::optional<int> age;
    std::optional<int> height;
    std::optional<int> genderId;
};
// Whether a weight or a waist can go into a calculator: above 0 at the two decimals a measure is
// kept with, and below 1000 (in either unit).
bool isUsableMeasure(double value);

// Whether a calculation can go on: a usable weight, an age of 0 to 150, a height above 0 and a
// gender. Nothing is calculated with anything else.
bool canEstimate(const CaloricInputs& inputs);
// The line above the figures when a calculation cannot go on.
QString caloricNeedsRefusal();

} // namespace tools
