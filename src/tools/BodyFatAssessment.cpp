#include "tools/BodyFatAssessment.h"

#include "core/HealthCalcs.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

namespace tools {
namespace {

// The acceptable zone spans ten percentage points of the strip.
constexpr double AcceptableSpan = 10;

QString bmiSentence(BodyFatZone zone, int bmi)
{
    const QString yourBmi = units::formatGeneral(bmi) + bmiRemark(bmi);
    switch (zone) {
    case TooLittleFat:
        return QStringLiteral("Another good thing to consider would be your BMI value.  Your BMI is ") + yourBmi;
    case Athletic:
        return QStringLiteral("Of course it may be wise to consider your BMI value in addition to this.  Your BMI is ")
            + yourBmi;
    case Acceptable:
        if (bmi < 30)
            return QStringLiteral("According to many health professionals, this is considered an acceptable level for "
                                  "you.  Another good thing to consider would be your BMI value.  Your BMI is ")
                + yourBmi;
        return QStringLiteral("According to the above diagram this is in the acceptable range, but it should be noted "
                              "that your BMI is ")
            + yourBmi
            + QStringLiteral("  So it would be wise to keep this in mind when determining if this is a healthy "
                             "condition for you.");
    case Obese:
        break;
    }
    return QStringLiteral("Of course, you can also consider your BMI value, which takes your height into account.  "
                          "Your BMI is ")
        + yourBmi;
}

QString zoneRemark(BodyFatZone zone)
{
    switch (zone) {
    case TooLittleFat:
        return QStringLiteral(" of fat.  According to many health professionals, you may have too little Body Fat, "
                              "which is not necessarily a good thing!  ");
    case Athletic:
        return QStringLiteral(" of fat.  Many athletes have Body Fat Percentages at this level!  ");
    case Acceptable:
        return QStringLiteral(" of fat.  ");
    case Obese:
        break;
    }
    return QStringLiteral(" of fat.  According to many health professionals, this is considered an unhealthy "
                          "condition, so it would be wise to lower your Body Fat percentage.  ");
}

} // namespace

ZoneStrip designZoneStrip() { return ZoneStrip{{1515, 2400, 5400}, {900, 3015, 1455}}; }

BodyFatLimits limitsFor(int genderId)
{
    if (genderId == 1)
        return {0.11, 0.21, {QStringLiteral("8%"), QStringLiteral("11%"), QStringLiteral("21%")}};
    return {0.19, 0.29, {QStringLiteral("16%"), QStringLiteral("19%"), QStringLiteral("29%")}};
}

BodyFatMarker markerFor(double fraction, const BodyFatLimits& limits, const ZoneStrip& strip)
{
    const double scale = AcceptableSpan * strip.width[1];
    if (fraction < limits.low) {
        const long long position = units::roundToLong(strip.left[0] + strip.width[0] - (limits.low - fraction) * scale);
        if (position < strip.left[0])
            return {units::roundToLong(strip.left[0]), TooLittleFat};
        return {position, Athletic};
    }
    if (fraction <= limits.high)
        return {units::roundToLong(strip.left[1] + (fraction - limits.low) * scale), Acceptable};
    const long long position = units::roundToLong(strip.left[2] + (fraction - limits.high) * scale);
    const long long rightEdge = units::roundToLong(strip.left[2] + strip.width[2]);
    return {qMin(position, rightEdge), Obese};
}

QString percentText(double fraction) { return units::formatNumber(fraction * 100, QStringLiteral("0.00")) + u'%'; }

LeanAndFat leanAndFat(double weight, double fraction)
{
    const long long fat = units::roundToLong(weight * fraction);
    return {units::roundToLong(weight - double(fat)), fat};
}

QString bmiRemark(int bmi)
{
    if (bmi <= 18)
        return QStringLiteral(", which indicates that at this stage you are underweight according to some experts.");
    if (bmi <= 24)
        return QStringLiteral(", which indicates an ideal situation for your height.");
    if (bmi <= 29)
        return QStringLiteral(", which indicates an moderate health risk for your height.");
    return QStringLiteral(", which indicates a severe health risk for your height.");
}

QString bodyFatSummary(double fraction, double weight, BodyFatZone zone, int bmi, const QString& uomDisplay)
{
    const LeanAndFat mass = leanAndFat(weight, fraction);
    const QString unit = uomDisplay.toLower();
    return QStringLiteral("At this stage your Body Fat Percentage is ") + percentText(fraction)
        + QStringLiteral(".  This means that you have about ") + units::formatGeneral(double(mass.lean)) + u' ' + unit
        + QStringLiteral(" of lean body mass and ") + units::formatGeneral(double(mass.fat)) + u' ' + unit + zoneRemark(zone)
        + bmiSentence(zone, bmi);
}

QString waistNeededText()
{
    return QStringLiteral("A waist measurement is needed to assess your Body Fat.  Record your waist in the "
                          "measurements of your Journal, or choose \"Use Another Waist Measurement:\" and type it.");
}

QString waistTooLargeText()
{
    return QStringLiteral("A waist of 1000 or more cannot be used to assess your Body Fat.  Please check the "
                          "measurement you typed.");
}

QString weightNeededText()
{
    return QStringLiteral("A weight above 0 and below 1000 is needed to assess your Body Fat.  Choose \"Use My "
                          "Current Weight\" or type the weight to use.");
}

QString waistUnit(int uomId) { return uomId == core::UomPounds ? QStringLiteral("Inches") : QStringLiteral("Cm"); }

} // namespace tools
