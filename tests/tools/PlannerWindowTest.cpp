#include "ToolsFixture.h"

#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/WindowHelpers.h"
#include "platform/AccessibleButton.h"
#include "platform/Database.h"
#include "platform/input/ReaderGate.h"
#include "support/Responder.h"
#include "support/ScopedLocale.h"
#include "tools/ControlLook.h"
#include "tools/ShapeBox.h"
#include "tools/ToolsPalette.h"
#include "tools/frmTools.h"
#include "units/NumberText.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <iostream>
#include <optional>

using namespace toolstest;
using platform::Answer;
using tools::frmTools;

namespace {

const QString Prompt = QStringLiteral("Click the <Calculate Plan> button\n to see your results.");

// Profile 1 at 180 on Monday 5 January 2026 and 175 on 2 February, aiming for 170 at 2 a week;
// 5 feet 10 inches, so that 170 pounds has an index of 24.
class PlannerWindow : public ToolsWindow {
protected:
    // Opened from the Tools menu and active.
    frmTools* openPlanner(const Profile& profile = {})
    {
        addProfile(profile);
        addWeight(QDate(2026, 1, 5), 180);
        addWeight(QDate(2026, 2, 2), 175);
        frmTools* tools = open(tools::GoalPlannerTool);
        if (tools)
            activate(tools);
        return tools;
    }
};

} // namespace

TEST_F(PlannerWindow, TheFirstActivationShowsThePlanInStepFour)
{
    addProfile();
    addWeight(QDate(2026, 1, 5), 180);
    frmTools* tools = open(tools::NoTool);
    ASSERT_NE(tools, nullptr);
    // Before the focus arrives anywhere, the calculation's highlight stands.
    EXPECT_EQ(tools->shpCell[3]->fillColor(), 0xFFE0C0u);
    EXPECT_EQ(tools->shpCell[0]->fillColor(), tools::White);
    EXPECT_EQ(tools->txtGoalConstraint->text(),
              "If you can lose 2 lbs/week, you will reach your goal weight on 2/9/2026.  Your goal weight's BMI is 24, "
              "which indicates an ideal situation for your height.  This is a very healthy goal to shoot for!");
    EXPECT_EQ(tools->txtGoalConstraint->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
}

TEST_F(PlannerWindow, ChangingAnInputShowsThePromptAndCalculateShowsTheNewPlan)
{
    frmTools* tools = openPlanner();
    ASSERT_NE(tools, nullptr);
    typeInto(tools->txtGoal, QStringLiteral("190"));
    EXPECT_EQ(tools->txtGoalConstraint->text(), Prompt);
    EXPECT_EQ(tools->txtGoalConstraint->alignment(), Qt::AlignCenter);
    EXPECT_EQ(tools->shpCell[0]->fillColor(), 0xFFE0C0u) << "the focus highlights step 1";

    QTest::mouseClick(tools->cmdCalculate, Qt::LeftButton);
    settle();
    EXPECT_EQ(tools->txtGoalConstraint->text(),
              "Your goal weight is above your starting weight of 180 lbs, so there is no weight to lose.  Your goal "
              "weight's BMI is 27, which indicates an moderate health risk for your height.  According to the BMI "
              "chart, a healthy weight for you would be between 146 and 160 Lbs.")
        << "a goal above the start has nothing to lose";
    EXPECT_EQ(tools->shpCell[3]->fillColor(), 0xFFE0C0u);
    EXPECT_EQ(tools->shpCell[0]->fillColor(), tools::White);

    clickOption(tools->optCurrentWeight);
    EXPECT_EQ(tools->txtGoalConstraint->text(), Prompt);
    QTest::mouseClick(tools->cmdCalculate, Qt::LeftButton);
    EXPECT_TRUE(tools->txtGoalConstraint->text().startsWith(
        "Your goal weight is above your starting weight of 175 lbs, so there is no weight to lose."))
        << "from the current weight of 175 on 2 February";
}

TEST_F(PlannerWindow, ByThisDateFillsInTodayAndNeedsTheWeeklyLoss)
{
    frmTools* tools = openPlanner();
    ASSERT_NE(tools, nullptr);
    clickOption(tools->optGoalDate);
    EXPECT_EQ(tools->txtGoalMethod->text(), "2");
    EXPECT_EQ(tools->txtGoalConstraint->text(), Prompt);
    EXPECT_TRUE(tools->txtGoalMethodDate->isEnabled());
    EXPECT_TRUE(tools->cmdCalendar->isEnabled());
    EXPECT_FALSE(tools->txtGoalMethodLbsWeek->isEnabled());
    EXPECT_EQ(tools::foreColor(tools->lblGoalMethodLbsWeek2), tools::Grey);

    QTest::mouseClick(tools->cmdCalculate, Qt::LeftButton);
    EXPECT_EQ(tools->txtGoalMethodDate->text(), "3/2/2026") << "today";
    EXPECT_TRUE(tools->txtGoalConstraint->text().startsWith(
        "In order to reach your goal weight by 3/2/2026, you will need to lose 1.3 lbs/week."))
        << "10 pounds in 8 calendar weeks";
}

TEST_F(PlannerWindow, ClosingStoresTheMethodItsAmountAndDateButNotTheGoal)
{
    frmTools* tools = openPlanner();
    ASSERT_NE(tools, nullptr);
    clickOption(tools->optGoalDate);
    typeInto(tools->txtGoal, QStringLiteral("160"));
    QTest::mouseClick(tools->cmdCalculate, Qt::LeftButton);
    QTest::mouseClick(tools->cmdClose, Qt::LeftButton);
    settle();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(storedField("GoalMethodID").toInt(), 2);
    EXPECT_EQ(storedField("GoalMethodDate").toDate(), QDate(2026, 3, 2)) << "today, put into the empty box";
    EXPECT_EQ(storedField("GoalMethodLbsWeek").toDouble(), 2);
    EXPECT_EQ(storedField("Goal").toDouble(), 170) << "the goal weight is a scratch value";
}

TEST_F(PlannerWindow, EditsAreStoredBeforeTheDataFileCloses)
{
    frmTools* tools = openPlanner();
    ASSERT_NE(tools, nullptr);
    typeInto(tools->txtGoalMethodLbsWeek, QStringLiteral("1.25"));
    tabOut(tools->txtGoalMethodLbsWeek);
    core::closeMainDB(); // as compaction or a restore does, the window still open
    ASSERT_TRUE(core::openMainDB().ok());
    EXPECT_EQ(storedField("GoalMethodLbsWeek").toDouble(), 1.25);
}

// Another program reads the data file, so it refuses the planner's boxes at the close: the close
// asks, as every window's close asks. Stay keeps the window and what was typed, for the close that
// stores it once the read ends; Close Without Saving closes and the profile keeps its own values.
// The main window's close, a profile switch and a log-off close the planner the same way: when it
// stays, they stop.
TEST_F(PlannerWindow, AClosePastARefusedWriteAsksAndEachAnswerDoesWhatItSays)
{
    frmTools* tools = openPlanner();
    ASSERT_NE(tools, nullptr);
    ASSERT_TRUE(core::MainDB().execute(QStringLiteral("PRAGMA busy_timeout = 100")));
    std::optional<platform::Database> reader;
    const auto hold = [&reader] {
        reader.emplace();
        ASSERT_TRUE(reader->open(core::mainDbFile()).ok());
        ASSERT_TRUE(reader->execute(QStringLiteral("BEGIN")));
        ASSERT_TRUE(reader->query(QStringLiteral("SELECT count(*) FROM people")).has_value());
    };
    typeInto(tools->txtGoalMethodLbsWeek, QStringLiteral("1.25"));
    tabOut(tools->txtGoalMethodLbsWeek);
    hold();
    {
        tests::Responder responder;
        responder.expectBox(QStringLiteral("Not Saved"), Answer::Cancel).expectBox(QStringLiteral("Not Saved"), Answer::Cancel);
        tools->close();
        settle();
        ASSERT_EQ(window(), tools) << "Stay keeps the window";
        EXPECT_TRUE(tools->isVisible());
        EXPECT_EQ(tools->txtGoalMethodLbsWeek->text(), QStringLiteral("1.25"));
        EXPECT_FALSE(tools::UnloadTools()) << "the main window's close, a switch and a log-off stop with it";
        EXPECT_TRUE(core::mainState().ToolsOpen);
        ASSERT_EQ(responder.records().size(), 2);
        EXPECT_TRUE(responder.records().first().text.contains(QStringLiteral("in use by another program")))
            << qPrintable(responder.records().first().text);
    }
    reader.reset();
    tools->close();
    settle();
    EXPECT_EQ(storedField("GoalMethodLbsWeek").toDouble(), 1.25) << "stored once the read ended";

    tools = open(tools::GoalPlannerTool);
    ASSERT_NE(tools, nullptr);
    typeInto(tools->txtGoalMethodLbsWeek, QStringLiteral("1.75"));
    tabOut(tools->txtGoalMethodLbsWeek);
    hold();
    {
        tests::Responder responder;
        responder.expectBox(QStringLiteral("Not Saved"), Answer::Discard);
        tools->close();
        settle();
    }
    reader.reset();
    EXPECT_EQ(window(), nullptr) << "Close Without Saving closes";
    EXPECT_FALSE(core::mainState().ToolsOpen);
    EXPECT_EQ(storedField("GoalMethodLbsWeek").toDouble(), 1.25);
    EXPECT_EQ(errorLog().count(QStringLiteral("frmPlan, Form_Unload, database is locked")), 3) << qPrintable(errorLog());
}

TEST_F(PlannerWindow, ChangingOnlyTheGoalStoresNothing)
{
    Profile profile;
    profile.GoalMethodID = 2;
    profile.GoalMethodDate = QDate(2026, 6, 1);
    profile.GoalMethodLbsWeek = 1.5;
    frmTools* tools = openPlanner(profile);
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->optGoalDate->isChecked());
    EXPECT_EQ(tools->txtGoalMethodDate->text(), "6/1/2026");
    EXPECT_EQ(tools->txtGoalMethodLbsWeek->text(), "1.5");
    typeInto(tools->txtGoal, QStringLiteral("150"));
    // A write would show here: the row is changed under the window.
    ASSERT_TRUE(core::MainDB().execute(QStringLiteral("UPDATE people SET GoalMethodLbsWeek = 3 WHERE PersonID = 1")));
    tools->close();
    settle();
    EXPECT_EQ(storedField("GoalMethodLbsWeek").toDouble(), 3);
    EXPECT_EQ(storedField("GoalMethodID").toInt(), 2);
    EXPECT_EQ(storedField("Goal").toDouble(), 170);
}

TEST_F(PlannerWindow, AnInvalidGoalKeepsTheFocus)
{
    frmTools* tools = openPlanner();
    ASSERT_NE(tools, nullptr);
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"", "The goal that you entered is invalid.  Please enter a numeric value for your weight loss goal."},
        {"heavy", "The goal that you entered is invalid.  Please enter a numeric value for your weight loss goal."},
        {"0", "The goal that you entered is invalid.  Please enter a positive value for your weight loss goal."},
        {"-4", "The goal that you entered is invalid.  Please enter a positive value for your weight loss goal."},
    };
    for (const auto& c : cases) {
        tests::Responder responder;
        responder.expectBox(QStringLiteral("Invalid Goal"), Answer::Ok);
        typeInto(tools->txtGoal, QString::fromLatin1(c.typed));
        if (!*c.typed)
            QTest::keyClick(tools->txtGoal, Qt::Key_Delete);
        tabOut(tools->txtGoal);
        ASSERT_EQ(responder.records().size(), 1) << c.typed;
        EXPECT_EQ(responder.records().first().text, c.message);
        EXPECT_EQ(responder.records().first().icon, platform::Icon::Critical);
        EXPECT_TRUE(tools->txtGoal->hasFocus()) << c.typed;
        EXPECT_EQ(tools->txtGoal->selectedText(), tools->txtGoal->text());
    }
    tests::Responder responder; // a valid goal leaves quietly
    typeInto(tools->txtGoal, QStringLiteral("165"));
    tabOut(tools->txtGoal);
    EXPECT_FALSE(tools->txtGoal->hasFocus());
}

TEST_F(PlannerWindow, ClickingAwayFromAnInvalidGoalDoesNotClick)
{
    frmTools* tools = openPlanner();
    ASSERT_NE(tools, nullptr);
    typeInto(tools->txtGoal, QStringLiteral("0"));
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Invalid Goal"), Answer::Ok);
    QTest::mouseClick(tools->cmdCalculate, Qt::LeftButton);
    settle();
    EXPECT_TRUE(tools->txtGoal->hasFocus());
    EXPECT_EQ(tools->txtGoalConstraint->text(), Prompt) << "nothing calculated";
    EXPECT_FALSE(tools->cmdCalculate->isDown());

    responder.expectBox(QStringLiteral("Invalid Goal"), Answer::Ok);
    clickOption(tools->optGoalDate);
    settle();
    EXPECT_TRUE(tools->optGoalLbs->isChecked()) << "the method stays";

    // Once the goal is valid, the same click calculates.
    typeInto(tools->txtGoal, QStringLiteral("172"));
    QTest::mouseClick(tools->cmdCalculate, Qt::LeftButton);
    EXPECT_TRUE(tools->txtGoalConstraint->text().startsWith("If you can lose 2 lbs/week"));
}

// Calculate's other doors make no plan of a goal or a date its box refuses either: its access key
// presses it without leaving the box, a reader's press whose way in brings the box's refusal does not
// click, and a reader may change a box the focus is not in. One box each, and the focus in the box.
TEST_F(PlannerWindow, NoDoorOfCalculatePlansWithARefusedGoalOrDate)
{
    platform::AccessibleButton::install();
    Profile profile;
    profile.GoalMethodID = 2;
    profile.GoalMethodDate = QDate(2026, 6, 1);
    frmTools* tools = openPlanner(profile);
    ASSERT_NE(tools, nullptr);
    const auto readerPress = [tools] {
        platform::runReaderAction(QAccessible::queryAccessibleInterface(tools->cmdCalculate),
                                  QAccessibleActionInterface::pressAction());
        settle();
    };
    const auto readerSets = [tools](QLineEdit* box, const char* text) {
        tools->txtGoalMethodLbsWeek->setFocus();
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(box);
        reader->editableTextInterface()->replaceText(0, reader->textInterface()->characterCount(), QString::fromLatin1(text));
    };
    const struct {
        const char* door;
        QLineEdit* box;
        const char* title;
        std::function<void()> press;
    } doors[] = {
        {"goal typed, its access key", tools->txtGoal, "Invalid Goal",
         [&] {
             typeInto(tools->txtGoal, QStringLiteral("0"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
             // the key presses the button for a moment, then clicks it
             ASSERT_TRUE(QTest::qWaitFor([tools] { return !tools->cmdCalculate->isDown(); }));
             settle();
         }},
        {"goal typed, a reader's press", tools->txtGoal, "Invalid Goal",
         [&] {
             typeInto(tools->txtGoal, QStringLiteral("-0.004"));
             readerPress();
         }},
        {"goal set by a reader in another box, a reader's press", tools->txtGoal, "Invalid Goal",
         [&] {
             readerSets(tools->txtGoal, "abc");
             readerPress();
         }},
        {"date set by a reader in another box, a reader's press", tools->txtGoalMethodDate, "Invalid Date",
         [&] {
             readerSets(tools->txtGoalMethodDate, "2/30/2026");
             readerPress();
         }},
    };
    for (const auto& door : doors) {
        SCOPED_TRACE(door.door);
        tests::Responder responder;
        responder.expectBox(QString::fromLatin1(door.title), Answer::Ok);
        tools->txtGoalConstraint->setText(Prompt);
        door.press();
        EXPECT_EQ(responder.records().size(), 1);
        EXPECT_EQ(tools->txtGoalConstraint->text(), Prompt) << "no plan";
        EXPECT_TRUE(door.box->hasFocus());
        tools->txtGoal->setText(QStringLiteral("172"));
        tools->txtGoalMethodDate->setText(QStringLiteral("6/1/2026"));
        tabOut(door.box);
    }
    tests::Responder responder; // the values taken, each door plans
    readerPress();
    EXPECT_TRUE(tools->txtGoalConstraint->text().startsWith("In order to reach your goal weight by 6/1/2026"))
        << tools->txtGoalConstraint->text().toStdString();
}

TEST_F(PlannerWindow, AnInvalidTargetDateKeepsTheFocus)
{
    Profile profile;
    profile.GoalMethodID = 2;
    profile.GoalMethodDate = QDate(2026, 6, 1);
    frmTools* tools = openPlanner(profile);
    ASSERT_NE(tools, nullptr);
    {
        tests::Responder responder;
        responder.expectBox(QStringLiteral("Invalid Date"), Answer::Ok);
        typeInto(tools->txtGoalMethodDate, QStringLiteral("2/30/2026"));
        tabOut(tools->txtGoalMethodDate);
        ASSERT_EQ(responder.records().size(), 1);
        EXPECT_EQ(responder.records().first().text,
                  "The date that you entered is invalid.  Please enter a valid date or choose one using the date button.");
        EXPECT_TRUE(tools->txtGoalMethodDate->hasFocus());
    }
    tests::Responder responder;
    typeInto(tools->txtGoalMethodDate, QStringLiteral("7/1/2026"));
    tabOut(tools->txtGoalMethodDate);
    EXPECT_FALSE(tools->txtGoalMethodDate->hasFocus());
}

TEST_F(PlannerWindow, AnUnusableWeeklyAmountBecomesTheDefaultOnLeaving)
{
    frmTools* tools = openPlanner();
    ASSERT_NE(tools, nullptr);
    for (const char* typed : {"lots", "0", "-1"}) {
        typeInto(tools->txtGoalMethodLbsWeek, QString::fromLatin1(typed));
        tabOut(tools->txtGoalMethodLbsWeek);
        EXPECT_EQ(tools->txtGoalMethodLbsWeek->text(), "1") << typed;
    }
    typeInto(tools->txtGoalMethodLbsWeek, QStringLiteral("1.50"));
    tabOut(tools->txtGoalMethodLbsWeek);
    EXPECT_EQ(tools->txtGoalMethodLbsWeek->text(), "1.50");
    QTest::mouseClick(tools->cmdCalculate, Qt::LeftButton);
    EXPECT_TRUE(tools->txtGoalConstraint->text().startsWith("If you can lose 1.50 lbs/week, "));
}

TEST_F(PlannerWindow, AWeeklyAmountOfZeroCannotBeCalculated)
{
    Profile profile;
    profile.GoalMethodLbsWeek = 0;
    frmTools* tools = openPlanner(profile);
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->txtGoalConstraint->text(),
              "Unable to calculate with the current value of Lbs/Week.  Your goal weight's BMI is 24, which indicates an "
              "ideal situation for your height.  This is a very healthy goal to shoot for!");
}

TEST_F(PlannerWindow, MetricProfile)
{
    useMetric();
    Profile profile;
    profile.Goal = 90;
    profile.GoalMethodLbsWeek = QVariant();
    profile.HeightFeet = 1;
    profile.HeightInches = 75;
    frmTools* tools = openPlanner(profile);
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->lblGoalUOM->text(), "Kg");
    EXPECT_EQ(tools->lblGoalMethodLbsWeek2->text(), "kg/week");
    typeInto(tools->txtGoalMethodLbsWeek, QString());
    tabOut(tools->txtGoalMethodLbsWeek);
    EXPECT_EQ(tools->txtGoalMethodLbsWeek->text(), "0.9");
    QTest::mouseClick(tools->cmdCalculate, Qt::LeftButton);
    EXPECT_EQ(tools->txtGoalConstraint->text(),
              "If you can lose 0.9 kg/week, you will reach your goal weight on 12/6/2027.  Your goal weight's BMI is "
              "29, which indicates an moderate health risk for your height.  According to the BMI chart, a healthy "
              "weight for you would be between 64 and 70 Kg.")
        << "a 90 kg goal from 180: 100 weeks";
}

TEST_F(PlannerWindow, TheDateButtonTakesThePickersDateAndCalculates)
{
    Profile profile;
    profile.GoalMethodID = 2;
    profile.GoalMethodDate = QDate(2026, 6, 1);
    frmTools* tools = openPlanner(profile);
    ASSERT_NE(tools, nullptr);
    core::pendingHooks().NewDatePicker = [](QWidget* owner) {
        auto* picker = new QDialog(owner);
        picker->setObjectName(QStringLiteral("frmCalendar"));
        return picker;
    };
    tests::Responder responder;
    responder.expectWindow(
        QStringLiteral("frmCalendar"),
        [](QDialog&) { core::windowHelpersState().DateTarget->setText(QStringLiteral("2/9/2026")); },
        tests::Responder::Finish::Accept);
    QTest::mouseClick(tools->cmdCalendar, Qt::LeftButton);
    EXPECT_EQ(tools->txtGoalMethodDate->text(), "2/9/2026");
    EXPECT_TRUE(tools->txtGoalConstraint->text().startsWith(
        "In order to reach your goal weight by 2/9/2026, you will need to lose 2.0 lbs/week."));
}

TEST_F(PlannerWindow, AFailedStepIsLoggedWithTheInputsAndTheRestGoesOn)
{
    Profile profile;
    profile.GoalMethodID = 2;
    profile.GoalMethodDate = QDate(2026, 6, 1);
    frmTools* tools = openPlanner(profile);
    ASSERT_NE(tools, nullptr);
    tools->txtGoalMethodDate->setText(QStringLiteral("someday"));
    tools->UpdateGoalText();
    EXPECT_TRUE(errorLog().contains(" - frmPlan, UpdateGoalText, Values: 1:[170] 2a:[2] 2b:[someday] 3a:[True] "
                                    "3b:[False] Error:Type mismatch"))
        << errorLog().toStdString();
    EXPECT_TRUE(tools->txtGoalConstraint->text().startsWith(
        "In order to reach your goal weight by someday, you will need to lose 10.0 lbs/week.  Your goal weight's "
        "BMI is 24"));
}

TEST_F(PlannerWindow, HighlightingAStepAlreadyHighlightedRepaintsNothing)
{
    frmTools* tools = openPlanner();
    ASSERT_NE(tools, nullptr);
    tools->HighlightPlannerStep(3);
    ASSERT_EQ(tools->shpCell[3]->fillColor(), 0xFFE0C0u);
    tools->shpCell[1]->setFillColor(0x123456);
    tools->HighlightPlannerStep(3);
    EXPECT_EQ(tools->shpCell[1]->fillColor(), 0x123456u) << "stopped at once";

    core::mainState().BackColor = 0xC0FFFF; // the profile's colour changed
    tools->HighlightPlannerStep(3);
    EXPECT_EQ(tools->shpCell[3]->fillColor(), 0xC0FFFFu);
    EXPECT_EQ(tools->shpCell[1]->fillColor(), tools::White);
}

TEST_F(PlannerWindow, StepsFollowTheFocus)
{
    frmTools* tools = openPlanner();
    ASSERT_NE(tools, nullptr);
    const struct {
        QWidget* control;
        int step;
    } cases[] = {
        {tools->txtGoal, 0},          {tools->txtGoalMethodLbsWeek, 1}, {tools->optGoalLbs, 1},
        {tools->optInitialWeight, 2}, {tools->cmdCalculate, 2},
    };
    for (const auto& c : cases) {
        c.control->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_EQ(tools->shpCell[c.step]->fillColor(), 0xFFE0C0u) << c.control->objectName().toStdString();
    }
    QTest::mouseClick(tools->txtGoalConstraint, Qt::LeftButton);
    EXPECT_EQ(tools->shpCell[3]->fillColor(), 0xFFE0C0u);
}

// Every number the tools write into a box or a sentence is in the user's locale and reads back as
// the same value: the planner's default weekly amount (its box and its plan), the goal, the
// current weight and the last waist. Each row is printed for the locale table.
class FilledNumbers : public ToolsWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(FilledNumbers, AreWrittenInTheLocaleAndReadBackAsTheSameValue)
{
    const QLocale locale{QLatin1String(GetParam())};
    const testsupport::ScopedLocale inLocale{locale};
    useMetric();
    Profile profile;
    profile.Goal = 72.5;
    profile.GoalMethodLbsWeek = QVariant();
    profile.HeightFeet = 1;
    profile.HeightInches = 75;
    addProfile(profile);
    addWeight(QDate(2026, 1, 5), 90.5);
    addWeight(QDate(2026, 2, 2), 80.5);
    addWaist(QDate(2026, 2, 20), 81.5);
    frmTools* tools = open(tools::GoalPlannerTool);
    ASSERT_NE(tools, nullptr);
    activate(tools);
    struct Row {
        const char* door;
        double value;
        QString text;
    };
    QList<Row> rows;
    typeInto(tools->txtGoalMethodLbsWeek, QString());
    tabOut(tools->txtGoalMethodLbsWeek);
    rows << Row{"Goal Planner: weekly amount box (default)", 0.9, tools->txtGoalMethodLbsWeek->text()};
    QTest::mouseClick(tools->cmdCalculate, Qt::LeftButton);
    settle();
    rows << Row{"Goal Planner: the plan's sentence", 0.9,
                tools->txtGoalConstraint->text().section(QStringLiteral("If you can lose "), 1).section(u' ', 0, 0)};
    rows << Row{"Goal Planner: goal box", 72.5, tools->txtGoal->text()};
    tools->chooseTool(tools::CaloricNeedsTool);
    rows << Row{"Caloric needs: current weight option", 80.5, tools->optBMRCurrentWeight->text().section(u' ', 5, 5)};
    tools->chooseTool(tools::BodyFatTool);
    rows << Row{"Body fat: waist box", 81.5, tools->txtBodyFatWaist->text()};
    rows << Row{"Body fat: last waist option", 81.5, tools->optBodyFatCurrentWaist->text().section(u' ', 6, 6)};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.door);
        QString expected = QString::number(row.value);
        expected.replace(u'.', locale.decimalPoint());
        EXPECT_EQ(row.text, expected);
        const std::optional<double> back = units::parseNumber(row.text);
        EXPECT_EQ(back, std::optional<double>(row.value)) << "reads back as the same value";
        std::cout << "LOCALE-TABLE | " << row.door << " | " << row.value << " | " << GetParam() << " | "
                  << row.text.toStdString() << " | " << (back ? QString::number(*back).toStdString() : "none") << "\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, FilledNumbers, ::testing::Values("en_US", "de_DE"));
