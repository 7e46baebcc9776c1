#include <gtest/gtest.h>

#include "tools/BodyFatAssessment.h"

using namespace tools;

TEST(BodyFatAssessment, MarkerPositionsAndZones)
{
    const ZoneStrip strip = designZoneStrip();
    const struct {
        int genderId;
        double fraction;
        long long position;
        BodyFatZone zone;
    } cases[] = {
        {1, 0.11, 2400, Acceptable},  // the acceptable zone's left edge
        {1, 0.21, 5415, Acceptable},
        {1, 0.2101, 5403, Obese},     // just above: 5400 + 3.015
        {1, 0.09, 1812, Athletic},    // 2415 - 0.02 x 30150
        {1, 0.05, 1515, TooLittleFat}, // 606 lies left of the strip
        {1, 0.0, 1515, TooLittleFat},
        {2, 0.40, 6855, Obese},       // 8716 lies right of the strip
        {2, 0.19, 2400, Acceptable},
        {2, 0.25, 4209, Acceptable},  // 2400 + 0.06 x 30150
        {0, 0.17, 1812, Athletic},    // no gender counts as a woman
    };
    for (const auto& c : cases) {
        const BodyFatMarker marker = markerFor(c.fraction, limitsFor(c.genderId), strip);
        EXPECT_EQ(marker.position, c.position) << c.genderId << " at " << c.fraction;
        EXPECT_EQ(marker.zone, c.zone) << c.genderId << " at " << c.fraction;
    }
}

TEST(BodyFatAssessment, LimitsAndLabelsByGender)
{
    const BodyFatLimits men = limitsFor(1);
    EXPECT_DOUBLE_EQ(men.low, 0.11);
    EXPECT_DOUBLE_EQ(men.high, 0.21);
    EXPECT_EQ(men.labels, (std::array<QString, 3>{"8%", "11%", "21%"}));
    const BodyFatLimits women = limitsFor(2);
    EXPECT_DOUBLE_EQ(women.low, 0.19);
    EXPECT_DOUBLE_EQ(women.high, 0.29);
    EXPECT_EQ(women.labels, (std::array<QString, 3>{"16%", "19%", "29%"}));
}

TEST(BodyFatAssessment, PercentAndMass)
{
    EXPECT_EQ(percentText(0.2047), "20.47%");
    EXPECT_EQ(percentText(0), "0.00%");
    EXPECT_EQ(percentText(0.12345), "12.35%") << "halves away from zero";
    const LeanAndFat mass = leanAndFat(180, 0.2047);
    EXPECT_EQ(mass.fat, 37) << "36.846";
    EXPECT_EQ(mass.lean, 143);
    const LeanAndFat halves = leanAndFat(50, 0.25);
    EXPECT_EQ(halves.fat, 12) << "12.5 to even";
    EXPECT_EQ(halves.lean, 38);
}

TEST(BodyFatAssessment, BmiRemarks)
{
    EXPECT_EQ(bmiRemark(18), ", which indicates that at this stage you are underweight according to some experts.");
    EXPECT_EQ(bmiRemark(19), ", which indicates an ideal situation for your height.");
    EXPECT_EQ(bmiRemark(24), ", which indicates an ideal situation for your height.");
    EXPECT_EQ(bmiRemark(25), ", which indicates an moderate health risk for your height.");
    EXPECT_EQ(bmiRemark(29), ", which indicates an moderate health risk for your height.");
    EXPECT_EQ(bmiRemark(30), ", which indicates a severe health risk for your height.");
}

TEST(BodyFatAssessment, SummaryByZone)
{
    const QString head = QStringLiteral("At this stage your Body Fat Percentage is 20.47%.  This means that you have "
                                        "about 143 lbs of lean body mass and 37 lbs");
    const QString lbs = QStringLiteral("Lbs");
    EXPECT_EQ(bodyFatSummary(0.2047, 180, Acceptable, 29, lbs),
              head + " of fat.  According to many health professionals, this is considered an acceptable level for you."
                     "  Another good thing to consider would be your BMI value.  Your BMI is 29, which indicates an "
                     "moderate health risk for your height.");
    EXPECT_EQ(bodyFatSummary(0.2047, 180, Acceptable, 30, lbs),
              head + " of fat.  According to the above diagram this is in the acceptable range, but it should be noted "
                     "that your BMI is 30, which indicates a severe health risk for your height.  So it would be wise to "
                     "keep this in mind when determining if this is a healthy condition for you.");
    EXPECT_EQ(bodyFatSummary(0.2047, 180, Athletic, 22, lbs),
              head + " of fat.  Many athletes have Body Fat Percentages at this level!  Of course it may be wise to "
                     "consider your BMI value in addition to this.  Your BMI is 22, which indicates an ideal situation "
                     "for your height.");
    EXPECT_EQ(bodyFatSummary(0.2047, 180, Obese, 33, lbs),
              head + " of fat.  According to many health professionals, this is considered an unhealthy condition, so "
                     "it would be wise to lower your Body Fat percentage.  Of course, you can also consider your BMI "
                     "value, which takes your height into account.  Your BMI is 33, which indicates a severe health risk "
                     "for your height.");
    EXPECT_EQ(bodyFatSummary(0, 0, TooLittleFat, 0, QStringLiteral("Kg")),
              "At this stage your Body Fat Percentage is 0.00%.  This means that you have about 0 kg of lean body mass "
              "and 0 kg of fat.  According to many health professionals, you may have too little Body Fat, which is "
              "not necessarily a good thing!  Another good thing to consider would be your BMI value.  Your BMI is 0, "
              "which indicates that at this stage you are underweight according to some experts.");
}

TEST(BodyFatAssessment, WaistUnit)
{
    EXPECT_EQ(waistUnit(1), "Inches");
    EXPECT_EQ(waistUnit(2), "Cm");
}
