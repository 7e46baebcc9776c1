#include "calendar/WeightLoss.h"

#include "units/NumberText.h"
#include "units/Rounding.h"

#include <cmath>

namespace calendar {

WeightCheck checkWeightText(const QString& text)
{
    if (text.isEmpty())
        return WeightCheck::Empty;
    const std::optional<double> number = units::parseNumber(text);
    if (!number || !std::isfinite(*number))
        return WeightCheck::NotNumeric;
    // The day is stored with two decimals: a weight that keeps none of them would be stored as 0.
    return units::isAboveZeroAtTwoDecimals(*number) ? WeightCheck::Valid : WeightCheck::NotPositive;
}

bool weightTextPasses(const QString& text)
{
    const WeightCheck check = checkWeightText(text);
    return check == WeightCheck::Empty || check == WeightCheck::Valid;
}

WeightRefusal refusalFor(WeightCheck check)
{
    const QString title = QStringLiteral("Invalid Weight");
    switch (check) {
    case WeightCheck::NotNumeric:
        return {title, QStringLiteral("The weight that you entered is invalid.  Please enter a numeric value for your weight.")};
    case WeightCheck::NotPositive:
        return {title, QStringLiteral("The weight that you entered is invalid.  Please enter a positive value for your weight.")};
    case WeightCheck::Empty:
    case WeightCheck::Valid:
        break;
    }
    return {};
}

std::optional<double> typedWeight(const QString& text)
{
    if (checkWeightText(text) != WeightCheck::Valid)
        return std::nullopt;
    return units::parseNumber(text);
}

double standardValue(double value) { return units::roundHalfAwayFromZero(value, 2); }


QString lossText(double shownLoss, const QString& pattern)
{
    // Adding zero turns a negative zero (0 times -1) into a plain one.
    return units::formatNumber(shownLoss + 0.0, pattern);
}

QString shownLossText(double storedLoss, int lossFactor) { return lossText(storedLoss * lossFactor, QStringLiteral("0.0")); }

QString unitLossPattern(int uomId) { return uomId == 1 ? QStringLiteral("0.0") : QStringLiteral("0.00"); }

LossPlan planLoss(const LossInputs& in)
{
    LossPlan plan;
    double base = 0;
    if (in.typed) {
        base = *in.typed;
        plan.dayLossText = in.previous ? lossText((*in.previous - base) * in.lossFactor, QStringLiteral("0.0"))
                                       : QStringLiteral("0");
    } else if (in.previous) {
        base = *in.previous;
    }
    if (in.next) {
        // With no weight left before it, the next weigh-in becomes the first one.
        const double nextLoss = (!in.typed && !in.previous) ? 0.0 : base - *in.next;
        plan.nextStoredLoss = nextLoss;
        plan.nextLossText = lossText(nextLoss * in.lossFactor, unitLossPattern(in.uomId));
    }
    return plan;
}

double storedLossFromLabel(const QString& lossLabel, int lossFactor)
{
    const double shown = units::parseNumber(lossLabel).value_or(0.0);
    return standardValue(shown * lossFactor) + 0.0;
}

} // namespace calendar
