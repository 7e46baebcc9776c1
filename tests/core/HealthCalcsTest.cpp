#include <gtest/gtest.h>

#include "core/HealthCalcs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "platform/Database.h"
#include "support/MainDbCopy.h"
#include "support/FixedClock.h"
#include "support/TempFolders.h"

using namespace core;

namespace {

struct BmiCase {
    double weight;
    double first, second;
    int uomId;
    int bmi;
};

struct WeightCase {
    int bmi;
    int first, second;
    int uomId;
    int weight;
};

struct BodyFatCase {
    double waist, weight;
    int genderId, uomId;
    double fraction;
};

struct BmrCase {
    double weight;
    int age, height, genderId, uomId;
    double bmr;
};

struct UnitsCase {
    QDate from;
    int unit;
    QDate to;
    const char* count;
};

} // namespace

TEST(HealthFormulas, BodyMassIndex)
{
    const BmiCase cases[] = {
        {180, 5, 10, 1, 26}, // 25.85
        {80, 1, 75, 2, 26},  // 26.12
        {24.5, 1, 0, 2, 24}, // halves go to the even neighbour
        {25.5, 1, 0, 2, 26},
        {180, 0, 0, 1, 0},   // no height
        {1e9, 1, 0, 2, 0},   // beyond a 16-bit whole number
    };
    for (const BmiCase& c : cases)
        EXPECT_EQ(bmiFor(c.weight, c.first, c.second, c.uomId), c.bmi) << c.weight << " at " << c.first << "/" << c.second;
}

TEST(HealthFormulas, WeightForBodyMassIndex)
{
    const WeightCase cases[] = {
        {25, 5, 10, 1, 174},  // 79.03 kg
        {25, 1, 75, 2, 77},   // 76.56
        {97, 1, 0, 2, 97},
        {2, 1, 50, 2, 4},     // 4.5: halves go to the even neighbour
        {0, 5, 10, 1, 0},
        {25, 0, 0, 2, 0},
        {30000, 3, 0, 2, 0},  // 270000 kg is no 16-bit number
    };
    for (const WeightCase& c : cases)
        EXPECT_EQ(weightForBmiFor(c.bmi, c.first, c.second, c.uomId), c.weight) << c.bmi << " at " << c.first << "/" << c.second;
}

TEST(HealthFormulas, BodyFat)
{
    const BodyFatCase cases[] = {
        {36, 180, 1, 1, 0.20122},
        {30, 140, 2, 1, 0.259},
        {30, 140, 0, 1, 0.259},     // any gender but 1 counts as female
        {20, 180, 1, 1, 0},         // below 0
        {36, 0, 1, 1, 0},           // no weight
        {0, 180, 2, 1, 0},          // no waist
        {91.44, 180 / 2.2046, 1, 2, 0.20122}, // metric: 36 inches and 180 pounds
    };
    for (const BodyFatCase& c : cases)
        EXPECT_NEAR(bodyFatFor(c.waist, c.weight, c.genderId, c.uomId), c.fraction, 0.00005)
            << c.waist << " " << c.weight << " gender " << c.genderId;
}

TEST(HealthFormulas, BasalMetabolicRate)
{
    const BmrCase cases[] = {
        {180, 40, 70, 1, 1, 1807.686},
        {80, 40, 175, 1, 2, 1771.025},
        {60, 30, 165, 2, 2, 1393.85},
        {140, 30, 65, 2, 1, 655.1 + 140 * 9.563 / 2.2046 + 65 * 1.85 * 2.54 - 30 * 4.676},
        {0, 0, 0, 1, 2, 66.5},
    };
    for (const BmrCase& c : cases)
        EXPECT_NEAR(bmrFor(c.weight, c.age, c.height, c.genderId, c.uomId), c.bmr, 0.0005) << c.weight;
}

TEST(HealthFormulas, WholeUnitsBetween)
{
    const UnitsCase cases[] = {
        {{1970, 3, 15}, WholeYears, {2004, 3, 14}, "33"},
        {{1970, 3, 15}, WholeYears, {2004, 3, 15}, "34"},
        {{2000, 2, 29}, WholeYears, {2001, 2, 28}, "0"},
        {{2000, 2, 29}, WholeYears, {2001, 3, 1}, "1"},
        {{2004, 1, 31}, WholeMonths, {2004, 2, 28}, "0"},
        {{2004, 1, 31}, WholeMonths, {2004, 3, 3}, "1"},
        {{2003, 11, 5}, WholeMonths, {2004, 2, 5}, "3"},
        {{2004, 3, 5}, WholeDays, {2004, 3, 5}, "0"},
        {{2003, 12, 31}, WholeDays, {2004, 3, 1}, "61"},
        // An end before the start is never a negative count.
        {{2004, 3, 15}, WholeYears, {2003, 3, 20}, "0"},
        {{2004, 3, 15}, WholeMonths, {2004, 1, 1}, "0"},
        {{2004, 3, 15}, WholeDays, {2004, 3, 1}, "0"},
        {{2004, 3, 15}, 7, {2005, 3, 1}, "0"},
    };
    for (const UnitsCase& c : cases)
        EXPECT_EQ(WholeUnitsBetween(c.from, c.unit, c.to), QString::fromLatin1(c.count))
            << c.from.toString().toStdString() << " unit " << c.unit << " " << c.to.toString().toStdString();
}

TEST(HealthFormulas, WholeUnitsBetweenCountsToTodayWithoutAnEnd)
{
    testsupport::FixedClock clock(QDate(2004, 6, 1));
    EXPECT_EQ(WholeUnitsBetween(QDate(1970, 6, 1), WholeYears, QDate()), "34");
    EXPECT_EQ(WholeUnitsBetween(QDate(2004, 5, 1), WholeDays, QDate()), "31");
    EXPECT_EQ(WholeUnitsBetween(QDate(), WholeYears, QDate(2004, 1, 1)), QString());
    EXPECT_TRUE(WholeUnitsBetween(QDate(), WholeYears, QDate(2004, 1, 1)).isNull());
}

namespace {

// A data file with one profile (id 5) made current; pounds unless a test says otherwise.
class HealthProcedures : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openMainDbCopy());
        mainState().CurrentPersonID = QStringLiteral("5");
        options().UomID = 1;
    }

    void addProfile(const QVariant& gender, const QVariant& birth, const QVariant& feet, const QVariant& inches)
    {
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO people (PersonID, PersonName, GenderID, BirthDate, HeightFeet, "
                                              "HeightInches) VALUES (5, 'Pat', ?, ?, ?, ?)"),
                               {gender, birth, feet, inches}))
            << db.lastError().text().toStdString();
    }
    void addWeight(const QDate& day, const QVariant& weight)
    {
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (5, ?, ?)"),
                               {day, weight}))
            << db.lastError().text().toStdString();
    }

    testsupport::TempFolders folders;
    platform::Database& db = MainDB();
};

} // namespace

TEST_F(HealthProcedures, BmiUsesTheProfilesHeight)
{
    EXPECT_EQ(CalcBMI(180), 0) << "no profile row";
    addProfile(1, QDate(1970, 3, 15), 5, 10);
    EXPECT_EQ(CalcBMI(180), 26);
    options().UomID = 2;
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE people SET HeightFeet = 1, HeightInches = 75")));
    EXPECT_EQ(CalcBMI(80), 26);
}

TEST_F(HealthProcedures, BmiWithoutHeightIsZero)
{
    addProfile(1, QDate(1970, 3, 15), QVariant(), QVariant());
    EXPECT_EQ(CalcBMI(180), 0);
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE people SET HeightFeet = 5")));
    EXPECT_EQ(CalcBMI(180), 0) << "inches still empty";
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE people SET HeightFeet = 0, HeightInches = 0")));
    EXPECT_EQ(CalcBMI(180), 0);
}

TEST_F(HealthProcedures, WeightForBmiTakesTheProfilesHeightOnlyForZeroFeet)
{
    addProfile(1, QDate(1970, 3, 15), 5, 10.4); // inches are rounded: 10
    EXPECT_EQ(WeightForBMI(25, 0, 0), 174);
    EXPECT_EQ(WeightForBMI(25, 6, 0), 184); // 25 x 1.8288^2 x 2.205 = 184.37
    options().UomID = 2;
    EXPECT_EQ(WeightForBMI(25, 1, 75), 77);
}

TEST_F(HealthProcedures, WeightForBmiWithNoProfileIsZero)
{
    EXPECT_EQ(WeightForBMI(25, 0, 0), 0);
    EXPECT_EQ(WeightForBMI(25, 5, 10), 174) << "the arguments need no profile";
}

TEST_F(HealthProcedures, BodyFatTakesTheWeightOnOrBeforeTheDay)
{
    addProfile(1, QDate(1970, 3, 15), 5, 10);
    addWeight(QDate(2004, 3, 1), 180);
    addWeight(QDate(2004, 3, 10), 170);

    EXPECT_EQ(CalcBodyFat(36, 180, 1, QDate(2004, 2, 29)).fraction, 0) << "before the first weight";
    EXPECT_NEAR(CalcBodyFat(36, 999, 1, QDate(2004, 3, 5)).fraction, 0.20122, 0.00005) << "the earlier weight";
    EXPECT_NEAR(CalcBodyFat(36, 999, 1, QDate(2004, 3, 10)).fraction, (-98.42 + 4.15 * 36 - 0.082 * 170) / 170, 1e-9);
    EXPECT_NEAR(CalcBodyFat(36, 180, 1, QDate()).fraction, 0.20122, 0.00005) << "no day: the weight given";
}

TEST_F(HealthProcedures, BodyFatLooksUpAGenderOfZeroAndHandsItBack)
{
    addProfile(2, QDate(1970, 3, 15), 5, 10);
    const BodyFatResult looked = CalcBodyFat(30, 140, 0, QDate());
    EXPECT_EQ(looked.genderId, 2);
    EXPECT_NEAR(looked.fraction, 0.259, 0.00005);

    const BodyFatResult given = CalcBodyFat(36, 180, 1, QDate());
    EXPECT_EQ(given.genderId, 1) << "a gender given is kept";
    EXPECT_NEAR(given.fraction, 0.20122, 0.00005);
}

TEST_F(HealthProcedures, BodyFatWithoutAGenderCountsAsFemale)
{
    addProfile(QVariant(), QDate(1970, 3, 15), 5, 10);
    const BodyFatResult result = CalcBodyFat(30, 140, 0, QDate());
    EXPECT_EQ(result.genderId, 0);
    EXPECT_NEAR(result.fraction, 0.259, 0.00005);
}

TEST_F(HealthProcedures, BodyFatOnADayWhoseWeightIsEmptyIsZero)
{
    addProfile(1, QDate(1970, 3, 15), 5, 10);
    addWeight(QDate(2004, 3, 1), 180);
    addWeight(QDate(2004, 3, 10), QVariant());
    EXPECT_EQ(CalcBodyFat(36, 180, 1, QDate(2004, 3, 12)).fraction, 0) << "an earlier weight never stands in";
}

TEST_F(HealthProcedures, BodyFatInMetricConvertsTheStoredWeight)
{
    options().UomID = 2;
    addProfile(1, QDate(1970, 3, 15), 1, 80);
    addWeight(QDate(2004, 3, 1), 180 / 2.2046);
    EXPECT_NEAR(CalcBodyFat(91.44, 0, 0, QDate(2004, 3, 1)).fraction, 0.20122, 0.00005);
}

TEST_F(HealthProcedures, BmrFromTheProfileInMetric)
{
    testsupport::FixedClock clock(QDate(2010, 6, 1));
    options().UomID = 2;
    addProfile(1, QDate(1970, 8, 1), 1, 75); // 40 by calendar years, though not yet by birthday
    addWeight(QDate(2010, 5, 1), 80);
    const BmrResult result = CalcBMR({}, QDate(2010, 5, 20), true);
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_NEAR(result.bmr, 1771.025, 0.0005);
    EXPECT_EQ(result.used.genderId, 1);
    EXPECT_EQ(result.used.age, 40);
    EXPECT_EQ(result.used.height, 175);
    EXPECT_DOUBLE_EQ(result.used.weight, 80);
}

TEST_F(HealthProcedures, BmrFromTheProfileInPounds)
{
    testsupport::FixedClock clock(QDate(2010, 6, 1));
    addProfile(1, QDate(1970, 1, 1), 5, 10);
    addWeight(QDate(2010, 5, 1), 180);
    const BmrResult result = CalcBMR({}, QDate(2010, 5, 1), true);
    EXPECT_NEAR(result.bmr, 1807.686, 0.0005);
    EXPECT_EQ(result.used.height, 70);
}

TEST_F(HealthProcedures, BmrAgeCountsCalendarYears)
{
    testsupport::FixedClock clock(QDate(2004, 1, 1));
    addProfile(2, QDate(1970, 12, 31), 5, 5);
    addWeight(QDate(2003, 12, 30), 140);
    EXPECT_EQ(CalcBMR({}, QDate(2004, 1, 1), true).used.age, 34);
}

TEST_F(HealthProcedures, BmrWithoutAWeightOnOrBeforeTheDayIsZero)
{
    testsupport::FixedClock clock(QDate(2004, 6, 1));
    addProfile(1, QDate(1970, 1, 1), 5, 10);
    addWeight(QDate(2004, 5, 1), 180);
    const BmrInputs given{123, 1, 2, 3};
    const BmrResult result = CalcBMR(given, QDate(2004, 4, 30), true);
    EXPECT_EQ(result.bmr, 0);
    EXPECT_TRUE(result.error.isEmpty());
    // What was read before the weight stays filled; the weight stays as given.
    EXPECT_EQ(result.used.genderId, 1);
    EXPECT_EQ(result.used.age, 34);
    EXPECT_EQ(result.used.height, 70);
    EXPECT_EQ(result.used.weight, 123);
    EXPECT_EQ(CalcBMR(given, QDate(), true).bmr, 0) << "no day at all";
}

TEST_F(HealthProcedures, BmrWithoutAProfileRowIsZeroAndKeepsTheValuesGiven)
{
    const BmrInputs given{150, 30, 65, 2};
    const BmrResult result = CalcBMR(given, QDate(2004, 3, 1), true);
    EXPECT_EQ(result.bmr, 0);
    EXPECT_EQ(result.used.weight, 150);
    EXPECT_EQ(result.used.age, 30);
    EXPECT_EQ(result.used.height, 65);
    EXPECT_EQ(result.used.genderId, 2);
}

TEST_F(HealthProcedures, BmrOfAnIncompleteProfileReachesTheCaller)
{
    addProfile(2, QVariant(), 5, 10);
    addWeight(QDate(2004, 3, 1), 180);
    const BmrResult result = CalcBMR({}, QDate(2004, 3, 1), true);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(result.bmr, 0);
    EXPECT_EQ(result.used.genderId, 2) << "filled before the failure";
}

TEST_F(HealthProcedures, BmrWithTheValuesGivenReadsNothing)
{
    closeMainDB();
    const BmrResult result = CalcBMR({180, 40, 70, 1}, QDate(2004, 3, 1), false);
    EXPECT_NEAR(result.bmr, 1807.686, 0.0005);
    EXPECT_EQ(result.used.weight, 180);
    EXPECT_EQ(result.used.age, 40);
}

// A month's or a chart's rate read at once gives, day by day, what one read per day gives: before
// the first weighing, across gaps, on an empty weight, after the last and outside the range.
TEST_F(HealthProcedures, DailyBmrMatchesTheRateReadDayByDay)
{
    testsupport::FixedClock clock(QDate(2004, 6, 1));
    addProfile(1, QDate(1970, 1, 1), 5, 10);
    addWeight(QDate(2004, 3, 5), 190);
    addWeight(QDate(2004, 3, 9), 188.4);
    addWeight(QDate(2004, 3, 12), QVariant());
    addWeight(QDate(2004, 3, 20), 185);
    const DailyBmr daily(QDate(2004, 3, 8), QDate(2004, 3, 25));
    int weighed = 0;
    for (QDate day(2004, 3, 1); day <= QDate(2004, 3, 31); day = day.addDays(1)) {
        const BmrResult one = CalcBMR({}, day, true);
        const BmrResult all = daily(day);
        EXPECT_EQ(all.bmr, one.bmr) << day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(all.used.weight, one.used.weight) << day.toString(Qt::ISODate).toStdString();
        weighed += one.bmr > 0 ? 1 : 0;
    }
    EXPECT_EQ(weighed, 7 + 12) << "the fixture has days with and without a rate";
    EXPECT_EQ(daily(QDate()).bmr, 0);
}

TEST_F(HealthProcedures, DailyBmrOfAnIncompleteProfileReachesTheCaller)
{
    addProfile(2, QDate(1970, 1, 1), QVariant(), 10);
    addWeight(QDate(2004, 3, 1), 180);
    const BmrResult result = DailyBmr(QDate(2004, 3, 1), QDate(2004, 3, 31))(QDate(2004, 3, 2));
    EXPECT_EQ(result.error, CalcBMR({}, QDate(2004, 3, 2), true).error);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(result.bmr, 0);
}
