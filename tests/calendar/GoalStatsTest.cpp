#include "CalendarFixture.h"

#include "calendar/GoalStats.h"
#include "calendar/frmMain1.h"
#include "units/DateText.h"

#include <QLabel>

using namespace calendar;

namespace {

const QDate start(2004, 3, 1);

struct Case {
    const char* what;
    std::optional<Weighin> first;
    std::optional<Weighin> last;
    std::optional<double> goal;
    const char* lost;
    const char* perWeek;
    const char* left;
    const char* daysLeft;
    int projectedDays; // days after the last weigh-in; -1 for "---"
};

Weighin at(int day, double weight) { return {start.addDays(day), weight}; }

} // namespace

TEST(GoalStats, FiguresFromTheFirstAndLastWeighin)
{
    const Case cases[] = {
        {"no weigh-ins", {}, {}, 150, "---", "---", "---", "---", -1},
        {"one weigh-in", at(0, 200), at(0, 200), 150, "0", "---", "50", "---", -1},
        {"a gain", at(0, 200), at(10, 203.5), 150, "Gained 3.5", "---", "53.5", "---", -1},
        {"a gain below the goal", at(0, 140), at(10, 145), 150, "Gained 5", "---", "-5", "---", -1},
        {"the worked example", at(0, 200), at(35, 187.46), 150, "12.5", "2.5", "37.5", "105", 105},
        {"goal passed", at(0, 200), at(14, 148), 150, "52", "26.0", "0", "0", 0},
        {"goal reached exactly", at(0, 200), at(14, 150), 150, "50", "25.0", "0", "0", 0},
        {"less than a week", at(0, 200), at(3, 198), 150, "2", "2", "48", "168", 168},
        {"a week or more", at(0, 200), at(49, 186), 150, "14", "2.0", "36", "126", 126},
        {"halves go up", at(0, 200), at(3, 197.75), 150, "2.3", "2.3", "47.8", "145", 145},
        {"17.5 days", at(0, 200), at(3, 198), 193, "2", "2", "5", "18", 18},
        {"16.5 days", at(0, 200), at(3, 193), 176.5, "7", "7", "16.5", "16", 16},
        // No projection where the figures give none.
        {"goal not a number", at(0, 200), at(14, 190), std::nullopt, "10", "5.0", "---", "---", -1},
        {"rate too small to show", at(0, 200), at(14, 199.98), 150, "0", "0.0", "50", "---", -1},
        {"beyond the days' range", at(0, 1200), at(3, 1199.9), 199.9, "0.1", "0.1", "1000", "---", -1},
    };
    for (const Case& c : cases) {
        const GoalStats s = computeGoalStats(c.first, c.last, c.goal);
        EXPECT_EQ(s.LbsLost, c.lost) << c.what;
        EXPECT_EQ(s.LbsPerWeek, c.perWeek) << c.what;
        EXPECT_EQ(s.LbsLeft, c.left) << c.what;
        EXPECT_EQ(s.DaysLeft, c.daysLeft) << c.what;
        const QString projected =
            c.projectedDays < 0 ? QString("---") : units::shortDate(c.last->date.addDays(c.projectedDays));
        EXPECT_EQ(s.ProjDate, projected) << c.what;
        EXPECT_EQ(s.FirstWeightDate, c.first ? c.first->date : QDate()) << c.what;
        EXPECT_EQ(s.LastWeightDate, c.last ? c.last->date : QDate()) << c.what;
    }
}

TEST(GoalStats, WorkedExampleDate)
{
    const GoalStats s = computeGoalStats(at(0, 200), at(35, 187.46), 150);
    EXPECT_EQ(s.ProjDate, "7/19/2004");
}

namespace {

class UpdateStatsTest : public CalendarTest {
protected:
    void load(const char* personId)
    {
        panel.Form_Load(db, {personId, 0xC0FFFF, "Lbs"});
    }

    frmMain1 panel;
};

} // namespace

TEST_F(UpdateStatsTest, WritesTheProfilesFiguresIntoThePanel)
{
    addPerson(1, "Robin", 150);
    addPerson(2, "Kim");
    addWeight(1, start.addDays(35), 187.46);
    addWeight(1, start.addDays(10), 195);
    addWeight(1, start, 200);
    addWeight(2, start.addDays(-30), 100);
    load("1");
    QString error;
    const GoalStats s = UpdateStats(db, "1", &panel, &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(s.FirstWeightDate, start);
    EXPECT_EQ(s.LastWeightDate, start.addDays(35));
    EXPECT_EQ(panel.txtLbsLost->text(), "12.5");
    EXPECT_EQ(panel.txtLbsPerWeek->text(), "2.5");
    EXPECT_EQ(panel.txtLbsLeft->text(), "37.5");
    EXPECT_EQ(panel.txtDaysLeft->text(), "105");
    EXPECT_EQ(panel.txtProjDate->text(), "7/19/2004");
    EXPECT_EQ(panel.txtGoal->text(), "150");
    EXPECT_EQ(panel.txtPersonName->text(), "Robin");
}

TEST_F(UpdateStatsTest, AnotherProfileNeverShowsThePreviousFigures)
{
    addPerson(1, "Robin", 150);
    addPerson(2, "Kim");
    addWeight(1, start, 200);
    addWeight(1, start.addDays(35), 187.46);
    addWeight(2, start, 180);
    addWeight(2, start.addDays(14), 170);
    load("1");
    UpdateStats(db, "1", &panel);
    ASSERT_EQ(panel.txtDaysLeft->text(), "105");

    // Kim has no goal: the figures that need it show the empty form.
    load("2");
    UpdateStats(db, "2", &panel);
    EXPECT_EQ(panel.txtGoal->text(), "");
    EXPECT_EQ(panel.txtLbsLost->text(), "10");
    EXPECT_EQ(panel.txtLbsPerWeek->text(), "5.0");
    EXPECT_EQ(panel.txtLbsLeft->text(), "---");
    EXPECT_EQ(panel.txtDaysLeft->text(), "---");
    EXPECT_EQ(panel.txtProjDate->text(), "---");

    // A profile without weigh-ins: every figure empty, the name and goal still there.
    addPerson(3, "Lou", 140);
    load("3");
    const GoalStats s = UpdateStats(db, "3", &panel);
    for (QLabel* figure : {panel.txtLbsLost, panel.txtLbsPerWeek, panel.txtLbsLeft, panel.txtDaysLeft,
                           panel.txtProjDate})
        EXPECT_EQ(figure->text(), "---") << figure->objectName().toStdString();
    EXPECT_EQ(panel.txtPersonName->text(), "Lou");
    EXPECT_EQ(panel.txtGoal->text(), "140");
    EXPECT_FALSE(s.FirstWeightDate.isValid());
    EXPECT_FALSE(s.LastWeightDate.isValid());
}

TEST_F(UpdateStatsTest, AFailedReadShowsTheEmptyFigures)
{
    addPerson(1, "Robin", 150);
    addWeight(1, start, 200);
    addWeight(1, start.addDays(35), 187.46);
    load("1");
    UpdateStats(db, "1", &panel);
    exec("ALTER TABLE weight_loss RENAME TO weight_loss_gone");
    QString error;
    const GoalStats s = UpdateStats(db, "1", &panel, &error);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(panel.txtLbsLost->text(), "---");
    EXPECT_EQ(panel.txtProjDate->text(), "---");
    EXPECT_FALSE(s.LastWeightDate.isValid());
}

TEST_F(UpdateStatsTest, TheProgramsProcedureSetsTheWeighinDates)
{
    addPerson(1, "Robin", 150);
    addWeight(1, start, 200);
    addWeight(1, start.addDays(35), 187.46);
    core::mainState().CurrentPersonID = "1";
    core::mainState().BackColor = 0xFFE0C0;
    core::options().UomDisplay = "Lbs";
    panel.Form_Load();
    UpdateStats();
    EXPECT_EQ(core::mainState().FirstWeightDate, start);
    EXPECT_EQ(core::mainState().LastWeightDate, start.addDays(35));
    EXPECT_EQ(panel.txtDaysLeft->text(), "105");
    EXPECT_EQ(panel.lblLbsLeft->text(), "Lbs Left");
    EXPECT_TRUE(errorLogLines().isEmpty());

    exec("ALTER TABLE weight_loss RENAME TO weight_loss_gone");
    UpdateStats();
    EXPECT_FALSE(core::mainState().LastWeightDate.isValid());
    EXPECT_EQ(panel.txtDaysLeft->text(), "---");
    const QStringList lines = errorLogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(" - basMain, UpdateStats, ")) << lines[0].toStdString();
}
