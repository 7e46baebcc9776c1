#pragma once

#include <QString>

#include <array>

// The body-fat assessment's arithmetic and texts: where a body-fat share falls on the strip of
// three zones (athletic, acceptable, obese), the lean and fat mass, and the summary.
namespace tools {

// The strip's three zones as they lie on the chart, in twips.
struct ZoneStrip {
    std::array<double, 3> left;
    std::array<double, 3> width;
};
// The chart as designed.
ZoneStrip designZoneStrip();

// The acceptable zone's limits (fractions) and the three labels above the strip's borders.
struct BodyFatLimits {
    double low = 0;
    double high = 0;
    std::array<QString, 3> labels;
};
// Men's limits for gender 1, women's for anything else.
BodyFatLimits limitsFor(int genderId);

enum BodyFatZone { TooLittleFat = 0, Athletic = 1, Acceptable = 2, Obese = 3 };

struct BodyFatMarker {
    long long position = 0; // twips from the chart's left
    BodyFatZone zone = TooLittleFat;
};
// Where the marker stands for a share: the acceptable zone always spans ten points, and the
// marker never leaves the strip.
BodyFatMarker markerFor(double fraction, const BodyFatLimits& limits, const ZoneStrip& strip);

// The share as a percentage with two decimals: 0.2047 gives "20.47%".
QString percentText(double fraction);

struct LeanAndFat {
    long long lean = 0;
    long long fat = 0;
};
// Both in the weight's unit, whole (halves to even); the lean mass from the rounded fat mass.
LeanAndFat leanAndFat(double weight, double fraction);

// The remark on a body mass index.
QString bmiRemark(int bmi);

// The summary under the chart.
QString bodyFatSummary(double fraction, double weight, BodyFatZone zone, int bmi, const QString& uomDisplay);

// The summary when there is no waist to assess from (none on record, or none typed).
QString waistNeededText();
// The summary in place of an assessment for a typed waist of 1000 or more, and for a weight that
// is not above 0 and below 1000.
QString waistTooLargeText();
QString weightNeededText();

// "Inches" or "Cm" for the waist.
QString waistUnit(int uomId);

} // namespace tools
