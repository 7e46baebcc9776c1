#pragma once

#include <QString>

#include <optional>

// A day's weight as typed, its loss since the previous weigh-in, and the next weigh-in's loss
// that changes with it. Stored losses are the previous weight minus this one (a loss is
// positive); a shown loss is the stored loss times the loss factor (1 or -1).
namespace calendar {

enum class WeightCheck { Empty, Valid, NotNumeric, NotPositive };

// An empty text passes; otherwise it must be a number in the locale that is above zero once
// rounded to the two decimals stored.
WeightCheck checkWeightText(const QString& text);
bool weightTextPasses(const QString& text);

// The box that refuses a text ("Invalid Weight" and why); empty texts for one that passes.
struct WeightRefusal {
    QString title;
    QString text;
};
WeightRefusal refusalFor(WeightCheck check);

// The typed number of a text that passes; none for an empty text.
std::optional<double> typedWeight(const QString& text);

// What the data file keeps of a number written through the "Standard" format: two decimals,
// halves away from zero.
double standardValue(double value);
// A stored loss as the month's load shows it: times the loss factor, one decimal.
QString shownLossText(double storedLoss, int lossFactor);
// A shown loss written with a pattern ("0.0", "0.00"); an exact zero never shows a sign.
QString lossText(double shownLoss, const QString& pattern);
// The pattern of re-based losses and of the totals: "0.0" in pounds (unit 1), else "0.00".
QString unitLossPattern(int uomId);

// What changes when a day's weight is committed.
struct LossInputs {
    std::optional<double> typed;    // the day's typed weight; none for an empty box
    std::optional<double> previous; // the weight of the previous weigh-in, if any
    std::optional<double> next;     // the weight of the next weigh-in, if any
    int lossFactor = 1;
    int uomId = 1;
};
struct LossPlan {
    // The day's loss label: "" for an empty box, "0" for a first weigh-in, else one decimal.
    QString dayLossText;
    // The next weigh-in's new stored loss (unrounded) and its label; none without a next one.
    std::optional<double> nextStoredLoss;
    QString nextLossText;
};
LossPlan planLoss(const LossInputs& inputs);

// The day's stored loss comes back from its label: the label's number times the loss factor,
// through the "Standard" format.
double storedLossFromLabel(const QString& lossLabel, int lossFactor);

} // namespace calendar
