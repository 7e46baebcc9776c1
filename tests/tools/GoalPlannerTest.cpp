#include <gtest/gtest.h>

#include "tools/GoalPlanner.h"

using namespace tools;

namespace {

// A Monday, the profile's first weighing in most cases below.
const QDate Start(2026, 1, 5);

GoalPlanInputs imperial(const char* goal, const char* weekly)
{
    GoalPlanInputs in;
    in.startDate = Start;
    in.startWeight = 180;
    in.goalText = QString::fromLatin1(goal);
    in.weeklyText = QString::fromLatin1(weekly);
    in.uomDisplay = QStringLiteral("Lbs");
    in.goalBmi = 27;
    in.healthyLow = 146;
    in.healthyHigh = 160;
    return in;
}

GoalPlanInputs byDate(const char* goal, const char* date)
{
    GoalPlanInputs in = imperial(goal, "1");
    in.byWeeklyAmount = false;
    in.dateText = QString::fromLatin1(date);
    return in;
}

const QString ModerateBmi = QStringLiteral("  Your goal weight's BMI is 27, which indicates an moderate health risk for your "
                                           "height.  According to the BMI chart, a healthy weight for you would be "
                                           "between 146 and 160 Lbs.");

} // namespace

TEST(GoalPlanner, GoalCheck)
{
    const struct {
        const char* typed;
        GoalCheck check;
    } cases[] = {
        {"", GoalCheck::NotNumber},       {"abc", GoalCheck::NotNumber}, {"17o", GoalCheck::NotNumber},
        {"0", GoalCheck::NotPositive},    {"-5", GoalCheck::NotPositive}, {"170", GoalCheck::Valid},
        {"170.5", GoalCheck::Valid},      {"0.1", GoalCheck::Valid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkGoal(QString::fromLatin1(c.typed)), c.check) << '"' << c.typed << '"';
    EXPECT_EQ(goalCheckMessage(GoalCheck::NotNumber),
              "The goal that you entered is invalid.  Please enter a numeric value for your weight loss goal.");
    EXPECT_EQ(goalCheckMessage(GoalCheck::NotPositive),
              "The goal that you entered is invalid.  Please enter a positive value for your weight loss goal.");
    EXPECT_TRUE(goalCheckMessage(GoalCheck::Valid).isEmpty());
}

TEST(GoalPlanner, TargetDateCheck)
{
    EXPECT_TRUE(isValidTargetDate(QStringLiteral("3/31/2026")));
    EXPECT_TRUE(isValidTargetDate(QStringLiteral("2026-03-31")));
    EXPECT_FALSE(isValidTargetDate(QString()));
    EXPECT_FALSE(isValidTargetDate(QStringLiteral("2/30/2026")));
    EXPECT_FALSE(isValidTargetDate(QStringLiteral("soon")));
}

TEST(GoalPlanner, WeeklyAmountFallsBackToTheUnitsDefault)
{
    const struct {
        const char* typed;
        int uomId;
        const char* kept;
    } cases[] = {
        {"1.50", 1, "1.50"}, {"2", 2, "2"}, {"abc", 1, "1"}, {"abc", 2, "0.9"},
        {"0", 1, "1"},       {"-2", 2, "0.9"}, {"", 1, "1"},    {"0.01", 2, "0.01"},
        {"0.004", 1, "1"},   {"0.005", 1, "0.005"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(weeklyAmountAfterLeaving(QString::fromLatin1(c.typed), c.uomId), c.kept)
            << '"' << c.typed << "\" in unit " << c.uomId;
}

TEST(GoalPlanner, CalendarWeeksBeginOnSunday)
{
    const struct {
        QDate from, to;
        int weeks;
    } cases[] = {
        {QDate(2026, 1, 10), QDate(2026, 1, 11), 1},  // Saturday to the next day, a Sunday
        {QDate(2026, 1, 4), QDate(2026, 1, 10), 0},   // Sunday to Saturday of the same week
        {QDate(2026, 1, 11), QDate(2026, 1, 10), -1}, // the target before the start
        {Start, QDate(2026, 2, 9), 5},
        {Start, Start, 0},
        {QDate(2025, 12, 27), QDate(2026, 1, 4), 2}, // across the new year
    };
    for (const auto& c : cases)
        EXPECT_EQ(calendarWeeksBetween(c.from, c.to), c.weeks) << c.from.toString().toStdString() << " to "
                                                               << c.to.toString().toStdString();
}

TEST(GoalPlanner, GoalDateAddsWholeWeeksHalvesToEven)
{
    const struct {
        double amount, weekly;
        int days;
    } cases[] = {
        {10, 2, 35},
        {5, 2, 14},   // 2.5 weeks add 2
        {7, 2, 28},   // 3.5 weeks add 4
        {-10, 2, -35}, // a goal above the start lies before it
        {0, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(goalDateAtRate(Start, c.amount, c.weekly), Start.addDays(c.days)) << c.amount << " at " << c.weekly;
    EXPECT_FALSE(goalDateAtRate(Start, 1e9, 0.001).isValid()) << "beyond the calendar";
}

TEST(GoalPlanner, WeeklyLossByDate)
{
    EXPECT_DOUBLE_EQ(weeklyLossByDate(10, 4), 2.5);
    EXPECT_DOUBLE_EQ(weeklyLossByDate(10, 0), 10) << "the same week: the whole amount";
    EXPECT_DOUBLE_EQ(weeklyLossByDate(-5, 5), -1);
}

TEST(GoalPlanner, GoalBmiBands)
{
    const QString range = QStringLiteral("  According to the BMI chart, a healthy weight for you would be between 146 "
                                         "and 160 Lbs.");
    const struct {
        int bmi;
        QString text;
    } cases[] = {
        {18, QStringLiteral(", which indicates that you will be underweight according to some experts.")},
        {19, QStringLiteral(", which indicates an ideal situation for your height.  This is a very healthy goal to "
                            "shoot for!")},
        {24, QStringLiteral(", which indicates an ideal situation for your height.  This is a very healthy goal to "
                            "shoot for!")},
        {25, QStringLiteral(", which indicates an moderate health risk for your height.") + range},
        {29, QStringLiteral(", which indicates an moderate health risk for your height.") + range},
        {30, QStringLiteral(", which indicates a severe health risk for your height.") + range},
    };
    for (const auto& c : cases)
        EXPECT_EQ(goalBmiText(c.bmi, 146, 160, QStringLiteral("Lbs")),
                  QStringLiteral("  Your goal weight's BMI is %1").arg(c.bmi) + c.text)
            << c.bmi;
}

TEST(GoalPlanner, ByWeeklyAmount)
{
    const GoalPlan plan = computeGoalPlan(imperial("170", "2"));
    EXPECT_EQ(plan.text, "If you can lose 2 lbs/week, you will reach your goal weight on 2/9/2026." + ModerateBmi)
        << "5 weeks from the starting weight's date, not from today";
    EXPECT_TRUE(plan.failures.isEmpty());

    EXPECT_TRUE(computeGoalPlan(imperial("170", "1.50")).text.startsWith("If you can lose 1.50 lbs/week, "))
        << "the weekly amount as typed";
}

// A goal above the weight the plan starts from has nothing to lose: no date before the start, no
// negative rate, whichever the method.
TEST(GoalPlanner, AGoalAboveTheStartSaysSo)
{
    const GoalPlanInputs cases[] = {imperial("185", "1"), byDate("185", "2/9/2026")};
    for (const GoalPlanInputs& in : cases) {
        const GoalPlan plan = computeGoalPlan(in);
        EXPECT_EQ(plan.text, "Your goal weight is above your starting weight of 180 lbs, so there is no weight to lose."
                                 + ModerateBmi)
            << in.byWeeklyAmount;
        EXPECT_TRUE(plan.failures.isEmpty());
    }
}

TEST(GoalPlanner, UnusableWeeklyAmount)
{
    for (const char* kept : {"0", "0.004", "-0.004"}) {
        const GoalPlan zero = computeGoalPlan(imperial("170", kept));
        EXPECT_EQ(zero.text, "Unable to calculate with the current value of Lbs/Week." + ModerateBmi) << kept;
        EXPECT_TRUE(zero.failures.isEmpty());
    }

    const GoalPlan text = computeGoalPlan(imperial("170", "two"));
    EXPECT_EQ(text.text, "Unable to calculate with the current value of Lbs/Week." + ModerateBmi);
    EXPECT_EQ(text.failures, QStringList{"Type mismatch"});
}

TEST(GoalPlanner, ByDate)
{
    EXPECT_EQ(computeGoalPlan(byDate("170", "2/9/2026")).text,
              "In order to reach your goal weight by 2/9/2026, you will need to lose 2.0 lbs/week." + ModerateBmi);
    EXPECT_TRUE(computeGoalPlan(byDate("170", "1/10/2026")).text.contains("you will need to lose 10.0 lbs/week."))
        << "the same week: the whole amount";
    EXPECT_TRUE(computeGoalPlan(byDate("170", "2026-03-01")).text.startsWith(
        "In order to reach your goal weight by 2026-03-01, "))
        << "the date as typed";
}

TEST(GoalPlanner, MetricTextsLowerTheUnitWhereTheyShowItInAPace)
{
    GoalPlanInputs in = imperial("75", "0.9");
    in.startWeight = 80;
    in.uomDisplay = QStringLiteral("Kg");
    in.goalBmi = 31;
    in.healthyLow = 64;
    in.healthyHigh = 70;
    EXPECT_EQ(computeGoalPlan(in).text,
              "If you can lose 0.9 kg/week, you will reach your goal weight on 2/16/2026.  Your goal weight's BMI is 31, "
              "which indicates a severe health risk for your height.  According to the BMI chart, a healthy weight "
              "for you would be between 64 and 70 Kg.");
    in.weeklyText = QStringLiteral("0");
    EXPECT_TRUE(computeGoalPlan(in).text.startsWith("Unable to calculate with the current value of Kg/Week."));
}

TEST(GoalPlanner, FailedStepsAreReportedAndCountAsZero)
{
    const GoalPlan noGoal = computeGoalPlan(imperial("", "2"));
    EXPECT_EQ(noGoal.failures, (QStringList{"Type mismatch", "Type mismatch"})) << "the amount and the index";
    EXPECT_EQ(noGoal.text, "If you can lose 2 lbs/week, you will reach your goal weight on 1/5/2026.  Your goal "
                           "weight's BMI is 0, which indicates that you will be underweight according to some experts.");

    const GoalPlan badDate = computeGoalPlan(byDate("170", "someday"));
    EXPECT_EQ(badDate.failures, QStringList{"Type mismatch"});
    EXPECT_TRUE(badDate.text.startsWith("In order to reach your goal weight by someday, you will need to lose 10.0 "
                                        "lbs/week."))
        << "no weeks: the whole amount";
}

TEST(GoalPlanner, NoRecordedStartCountsFromDayZero)
{
    GoalPlanInputs in = imperial("170", "2");
    in.startDate = QDate();
    in.startWeight = 0;
    // With no weight recorded every goal lies above the start.
    EXPECT_TRUE(computeGoalPlan(in).text.startsWith("Your goal weight is above your starting weight of 0 lbs"));
    in.goalText = QStringLiteral("0");
    EXPECT_TRUE(computeGoalPlan(in).text.startsWith("If you can lose 2 lbs/week, you will reach your goal weight on "
                                                    "12/30/1899."));
}

TEST(GoalPlanner, Prompt)
{
    EXPECT_EQ(plannerPrompt(), "Click the <Calculate Plan> button\r\n to see your results.");
}
