// Hostile numbers, texts and dates typed into every box of the three calculators: each is used as
// typed, or refused with a message the user can read; no figure shows "nan" or "inf", and no row
// changes but the planner's own fields of the profile.
#include "ToolsFixture.h"

#include "core/MainDb.h"
#include "support/DatabaseDump.h"
#include "support/HostileInput.h"
#include "support/QStringPrint.h"
#include "support/Responder.h"
#include "tools/BodyFatAssessment.h"
#include "tools/CaloricNeeds.h"
#include "tools/frmTools.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

using namespace toolstest;
using platform::Answer;
using tools::frmTools;

namespace {

// A profile of 5 feet 10 inches weighing 180 and 175, whose latest waist is 38 inches.
class ToolsBadInput : public ToolsWindow {
protected:
    // Puts the rows in first, opens the tool on them, then takes the two snapshots that the later
    // checks compare with. When open() gives null the snapshots are still taken and null is
    // returned, so each caller asserts on the result before using it.
    frmTools* openTool(int tool)
    {
        addProfile();
        addWeight(QDate(2026, 1, 5), 180);
        addWeight(QDate(2026, 2, 2), 175);
        addWaist(QDate(2026, 2, 20), 38);
        frmTools* tools = open(tool);
        if (tools)
            activate(tools);
        // Taken after the tool is open and active, so a row written by the opening itself belongs
        // to the baseline and is not blamed on the typed input.
        before = rowsBesidePeople();
        people = profileRow();
        return tools;
    }
    // The people table is kept out of this dump and compared by profileRow() instead. That lets a
    // test which stores planner fields in the profile still demand that the rest is untouched.
    static QString rowsBesidePeople() { return testsupport::dumpDatabase(core::MainDB().path(), {"people"}); }
    // Every profile, the one the tools were opened for included.
    static QList<QVariantList> profileRow()
    {
        // The fixed order makes two reads of unchanged profiles equal row for row, since SQL
        // promises no order without it.
        return core::MainDB().query(QStringLiteral("SELECT * FROM people ORDER BY PersonID"))->rows;
    }
    // A shown figure or sentence that came from arithmetic on a value that is no number.
    static void expectNoBrokenFigure(const QString& shown)
    {
        // The long number is the lowest 64-bit integer, a common result of turning NaN or an
        // overflow into a whole number; "on ." is a sentence whose date came out empty. These are
        // plain substring searches without regard to case, so a correct sentence holding a word
        // such as "information" would fail on "inf".
        for (const char* broken : {"nan", "inf", "-9223372036854775808", "on ."})
            EXPECT_FALSE(shown.contains(QLatin1String(broken), Qt::CaseInsensitive)) << shown.toStdString();
    }
    // Includes the profile, so it suits tests whose last accepted input must store nothing there.
    // Tests that do store a planner field compare rowsBesidePeople() with the snapshot alone. Both
    // need openTool() to have run.
    void expectNothingElseChanged()
    {
        EXPECT_EQ(rowsBesidePeople(), before);
        EXPECT_EQ(profileRow(), people);
    }

    // Filled by openTool() and empty until then, so a test that opens its tool another way has no
    // baseline to compare with.
    QString before;
    QList<QVariantList> people;
};

// Compared as whole texts, so the two spaces after the first sentence count.
const QString InvalidNumberGoal =
    QStringLiteral("The goal that you entered is invalid.  Please enter a numeric value for your weight loss goal.");
const QString NotPositiveGoal =
    QStringLiteral("The goal that you entered is invalid.  Please enter a positive value for your weight loss goal.");

} // namespace

// Runs each input through the goal box: leaving the box is what judges it, and an accepted goal is
// then calculated with. A refused one must hold both the focus and its text.
TEST_F(ToolsBadInput, ThePlannersGoalIsUsedAsTypedOrRefusedWithAMessage)
{
    frmTools* tools = openTool(tools::GoalPlannerTool);
    ASSERT_NE(tools, nullptr);
    // A negative number gets the message about positive values, while NaN and a decimal comma get
    // the one about numeric values.
    const QMap<QString, QString> refused = {
        {"-5", NotPositiveGoal}, {"NaN", InvalidNumberGoal}, {"1,5", InvalidNumberGoal}};
    for (const testsupport::HostileInput& input : testsupport::hostileNumbers() + testsupport::hostileTexts()) {
        SCOPED_TRACE(input.name);
        tests::Responder responder;
        // Three outcomes come out of these two lines. "-5" finds its own message, "99999" finds
        // none in the map and so gets an empty string, meaning accepted, and a text in neither
        // list falls to InvalidNumberGoal. A new hostile number that the planner should accept has
        // to be added to this list.
        const bool isNumber = refused.contains(input.text) || QStringList{"99999", "1e308"}.contains(input.text);
        const QString message = isNumber ? refused.value(input.text) : InvalidNumberGoal;
        if (!message.isEmpty())
            responder.expectBox(QStringLiteral("Invalid Goal"), Answer::Ok);
        // The expected box is registered before this point because it opens while the goal box is
        // being left, inside tabOut().
        typeInto(tools->txtGoal, input.text);
        tabOut(tools->txtGoal);
        if (!message.isEmpty()) {
            // Stops the test when no box was recorded, since first() on an empty list is not
            // allowed.
            ASSERT_EQ(responder.records().size(), 1);
            EXPECT_EQ(responder.records().first().text, message);
            EXPECT_TRUE(tools->txtGoal->hasFocus()) << "the box keeps the focus to be corrected";
            EXPECT_EQ(tools->txtGoal->text(), input.text) << "what was typed stays";
            continue;
        }
        EXPECT_FALSE(tools->txtGoal->hasFocus());
        QTest::mouseClick(tools->cmdCalculate, Qt::LeftButton);
        // The accepted goals, 99999 and 1e308, both lie above the latest weight of 175, hence this
        // wording.
        EXPECT_TRUE(tools->txtGoalConstraint->text().startsWith(QLatin1String("Your goal weight is above")))
            << tools->txtGoalConstraint->text().toStdString();
        expectNoBrokenFigure(tools->txtGoalConstraint->text());
    }
    // The last hostile input may have left a refused text in the focused box, so a usable goal is
    // put there before the window closes. The profile must still equal its snapshot afterwards.
    typeInto(tools->txtGoal, QStringLiteral("165"));
    tabOut(tools->txtGoal);
    tools->close();
    settle();
    expectNothingElseChanged();
}

// Here a bad amount brings no message: leaving the box replaces it with 1. Calculation therefore
// follows every input, the replaced ones included.
TEST_F(ToolsBadInput, ThePlannersWeeklyAmountIsStoredAsTypedOrPutBackToTheDefault)
{
    frmTools* tools = openTool(tools::GoalPlannerTool);
    ASSERT_NE(tools, nullptr);
    // Inputs that are keys here must stay in the box exactly as typed; any other must turn into
    // "1". 1e308 is close to the largest double, so multiplying it by even 7 gives infinity, which
    // is what the figure check below looks for.
    const QMap<QString, double> kept = {{"99999", 99999}, {"1e308", 1e308}};
    tests::Responder responder; // no box: an unusable amount becomes the default, as the box shows
    for (const testsupport::HostileInput& input : testsupport::hostileNumbers() + testsupport::hostileTexts()) {
        SCOPED_TRACE(input.name);
        typeInto(tools->txtGoalMethodLbsWeek, input.text);
        tabOut(tools->txtGoalMethodLbsWeek);
        EXPECT_EQ(tools->txtGoalMethodLbsWeek->text(), kept.contains(input.text) ? input.text : QStringLiteral("1"));
        QTest::mouseClick(tools->cmdCalculate, Qt::LeftButton);
        expectNoBrokenFigure(tools->txtGoalConstraint->text());
    }
    // Typed again because the loop may end on an input that was replaced by 1, and the stored
    // value checked below is the last one accepted.
    typeInto(tools->txtGoalMethodLbsWeek, QStringLiteral("1e308"));
    tabOut(tools->txtGoalMethodLbsWeek);
    tools->close();
    settle();
    EXPECT_EQ(storedField("GoalMethodLbsWeek").toDouble(), 1e308) << "stored as typed";
    // The profile is left out of this comparison because its GoalMethodLbsWeek has just been
    // changed on purpose.
    EXPECT_EQ(rowsBesidePeople(), before);
}

TEST_F(ToolsBadInput, ThePlannersTargetDateIsRefusedWithAMessageWhenItNamesNoDay)
{
    frmTools* tools = openTool(tools::GoalPlannerTool);
    ASSERT_NE(tools, nullptr);
    clickOption(tools->optGoalDate);
    for (const testsupport::HostileInput& input : testsupport::impossibleDates() + testsupport::hostileTexts()) {
        SCOPED_TRACE(input.name);
        tests::Responder responder;
        responder.expectBox(QStringLiteral("Invalid Date"), Answer::Ok);
        typeInto(tools->txtGoalMethodDate, input.text);
        tabOut(tools->txtGoalMethodDate);
        // Zero pending means the box titled "Invalid Date" did appear; its wording is not checked
        // here.
        EXPECT_EQ(responder.pendingExpectations(), 0);
        EXPECT_TRUE(tools->txtGoalMethodDate->hasFocus());
        EXPECT_EQ(tools->txtGoalMethodDate->text(), input.text);
    }
    {
        // A fresh responder with no box expected, as a real day has to be accepted quietly. The
        // text is read month first: 7/1/2026 is stored as 1 July.
        tests::Responder responder;
        typeInto(tools->txtGoalMethodDate, QStringLiteral("7/1/2026"));
        tabOut(tools->txtGoalMethodDate);
    }
    tools->close();
    settle();
    EXPECT_EQ(storedField("GoalMethodDate").toDate(), QDate(2026, 7, 1));
    EXPECT_EQ(rowsBesidePeople(), before);
}

// Nothing is judged on leaving a box here; the click on calculate does it. Large numbers that the
// planner's goal accepts, such as 99999, get no exemption: every input of both lists must leave
// the figures empty.
TEST_F(ToolsBadInput, TheEstimatorGivesNoFiguresForAnUnusableWeightOrAgeAndSaysWhy)
{
    frmTools* tools = openTool(tools::CaloricNeedsTool);
    ASSERT_NE(tools, nullptr);
    clickOption(tools->optBMRGoalWeight);
    clickOption(tools->optBMROtherAge);
    const QList<testsupport::HostileInput> inputs = testsupport::hostileNumbers() + testsupport::hostileTexts();
    for (QLineEdit* box : {tools->txtBMRGoal, tools->txtBMRAge}) {
        for (const testsupport::HostileInput& input : inputs) {
            SCOPED_TRACE((box->objectName() + u' ' + QLatin1String(input.name)).toStdString());
            // Both boxes are made usable again before one is spoiled, so each run has exactly one
            // bad measure and nothing carries over from the run before.
            typeInto(tools->txtBMRGoal, QStringLiteral("165"));
            typeInto(tools->txtBMRAge, QStringLiteral("40"));
            typeInto(box, input.text);
            tests::Responder responder;
            QTest::mouseClick(tools->cmdBMRCalculate, Qt::LeftButton);
            // Nothing is estimated; the line above the figures says what to correct.
            EXPECT_TRUE(tools->pnlBMRValue->text().isEmpty()) << tools->pnlBMRValue->text().toStdString();
            for (const QLabel* figure : tools->pnlBMRActivity)
                EXPECT_TRUE(figure->text().isEmpty()) << figure->text().toStdString();
            // One sentence serves both cases, so it must name weight and age whichever of them is
            // wrong.
            const QString lead = tools->pnlBMRResults1->text();
            EXPECT_TRUE(lead.contains(QLatin1String("weight")) && lead.contains(QLatin1String("age"))) << lead.toStdString();
            EXPECT_TRUE(responder.records().isEmpty());
        }
    }
    // A usable pair still gives the figures.
    typeInto(tools->txtBMRGoal, QStringLiteral("165"));
    typeInto(tools->txtBMRAge, QStringLiteral("40"));
    QTest::mouseClick(tools->cmdBMRCalculate, Qt::LeftButton);
    // Shows that the empty figures above came from the refusal and not from a panel that is never
    // filled.
    EXPECT_FALSE(tools->pnlBMRValue->text().isEmpty());
    expectNothingElseChanged();
}

// Follows the estimator's pattern of one spoiled measure at a time, but the visible chart is the
// sign that an assessment was made, and the summary must name the very measure that is wrong.
TEST_F(ToolsBadInput, TheBodyFatAssessmentIsNotMadeOfAnUnusableWaistOrWeightAndSaysWhy)
{
    frmTools* tools = openTool(tools::BodyFatTool);
    ASSERT_NE(tools, nullptr);
    clickOption(tools->optBodyFatGoalWeight);
    clickOption(tools->optBodyFatOtherWaist);
    const QList<testsupport::HostileInput> inputs = testsupport::hostileNumbers() + testsupport::hostileTexts();
    for (QLineEdit* box : {tools->txtBodyFatWaist, tools->txtBodyFatGoal}) {
        for (const testsupport::HostileInput& input : inputs) {
            SCOPED_TRACE((box->objectName() + u' ' + QLatin1String(input.name)).toStdString());
            typeInto(tools->txtBodyFatWaist, QStringLiteral("38"));
            typeInto(tools->txtBodyFatGoal, QStringLiteral("170"));
            typeInto(box, input.text);
            tests::Responder responder;
            QTest::mouseClick(tools->cmdBodyFatCalculate, Qt::LeftButton);
            const QString summary = tools->pnlBodyFatSummary->text();
            expectNoBrokenFigure(summary);
            expectNoBrokenFigure(tools->pnlBodyFatValue->text());
            // No assessment; the summary says which measure to correct.
            EXPECT_FALSE(tools->pnlBodyFatChart->isVisible()) << tools->pnlBodyFatValue->text().toStdString();
            EXPECT_TRUE(summary.contains(box == tools->txtBodyFatWaist ? QLatin1String("waist") : QLatin1String("weight")))
                << summary.toStdString();
            EXPECT_TRUE(responder.records().isEmpty());
        }
    }
    typeInto(tools->txtBodyFatWaist, QStringLiteral("38"));
    typeInto(tools->txtBodyFatGoal, QStringLiteral("170"));
    QTest::mouseClick(tools->cmdBodyFatCalculate, Qt::LeftButton);
    // Without this, a chart that never appears would pass all the checks above.
    EXPECT_TRUE(tools->pnlBodyFatChart->isVisible());
    expectNothingElseChanged();
}

// Every box of the tools that takes a weight or another measure that must be above 0 judges it
// as the calendar does, by the two decimals a measure is kept with: 0.004 is refused as 0 is,
// by the box's own refusal, and 0.005 is used.
TEST_F(ToolsBadInput, EveryMeasureBoxRefusesAMeasureKeptAsZeroAsItRefusesZero)
{
    // One row per box, so the same measures run through boxes that show a refusal in different
    // ways. The widgets are reached through functions because they belong to a window that is
    // opened later, once for each row.
    struct Box {
        const char* name;
        int tool;
        // Runs once per row, before the first measure, and has to leave every other input of the
        // tool usable so that a refusal can come from the row's box alone.
        std::function<void(frmTools*)> prepare;
        std::function<QLineEdit*(frmTools*)> box;
        // What the box does with the text once it is left and the tool calculates: true when refused.
        std::function<bool(frmTools*, const tests::Responder&)> refused;
    };
    auto calculated = [](QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); };
    // Both measures of the assessment usable; the row's box is typed over.
    auto prepareAssessment = [](frmTools* t) {
        clickOption(t->optBodyFatGoalWeight);
        clickOption(t->optBodyFatOtherWaist);
        typeInto(t->txtBodyFatWaist, QStringLiteral("38"));
        typeInto(t->txtBodyFatGoal, QStringLiteral("170"));
    };
    // No assessment, and the summary says which measure to correct.
    auto assessedUnless = [calculated](QString (*refusal)()) {
        // Captures by copy, since the returned function is kept in the table and called long after
        // this one has returned. The refusal text is fetched when needed and compared whole.
        return [calculated, refusal](frmTools* t, const tests::Responder&) {
            calculated(t->cmdBodyFatCalculate);
            const bool none = !t->pnlBodyFatChart->isVisible();
            if (none) {
                EXPECT_EQ(t->pnlBodyFatSummary->text(), refusal());
            }
            return none;
        };
    };
    const Box boxes[] = {
        {"the planner's goal", tools::GoalPlannerTool, [](frmTools*) {},
         [](frmTools* t) { return t->txtGoal; },
         [](frmTools* t, const tests::Responder& r) {
             // The goal is judged on leaving its box, so the recorded message box is the evidence
             // and no calculation is needed. 0.004 must get the message about positive values, as
             // 0 does.
             const bool boxed = !r.records().isEmpty();
             if (boxed) {
                 EXPECT_EQ(r.records().first().text, NotPositiveGoal);
                 EXPECT_TRUE(t->txtGoal->hasFocus());
             }
             return boxed;
         }},
        {"the planner's weekly amount", tools::GoalPlannerTool, [](frmTools*) {},
         [](frmTools* t) { return t->txtGoalMethodLbsWeek; },
         [](frmTools* t, const tests::Responder&) { return t->txtGoalMethodLbsWeek->text() == QLatin1String("1"); }},
        {"the estimator's goal weight", tools::CaloricNeedsTool,
         [](frmTools* t) {
             clickOption(t->optBMRGoalWeight);
             typeInto(t->txtBMRAge, QStringLiteral("40"));
         },
         [](frmTools* t) { return t->txtBMRGoal; },
         [calculated](frmTools* t, const tests::Responder&) {
             calculated(t->cmdBMRCalculate);
             const bool none = t->pnlBMRValue->text().isEmpty();
             if (none) {
                 EXPECT_EQ(t->pnlBMRResults1->text(), tools::caloricNeedsRefusal());
             }
             return none;
         }},
        {"the assessment's goal weight", tools::BodyFatTool, prepareAssessment,
         [](frmTools* t) { return t->txtBodyFatGoal; }, assessedUnless(tools::weightNeededText)},
        {"the assessment's waist", tools::BodyFatTool, prepareAssessment,
         [](frmTools* t) { return t->txtBodyFatWaist; }, assessedUnless(tools::waistNeededText)},
    };
    // 0.004 becomes 0.00 at two decimals and 0.005 becomes 0.01, so the pair sits on either side
    // of the limit. The accepted measures come last, which leaves each window with a usable value
    // when it is closed.
    const struct {
        const char* typed;
        bool refused;
    } measures[] = {{"0", true}, {"0.004", true}, {"-0.004", true}, {"0.005", false}, {"0.01", false}};
    // The rows are added here once instead of through openTool(), which would add another profile
    // for each tool opened.
    addProfile();
    addWeight(QDate(2026, 1, 5), 180);
    addWaist(QDate(2026, 2, 20), 38);
    for (const Box& row : boxes) {
        frmTools* tools = open(row.tool);
        ASSERT_NE(tools, nullptr) << row.name;
        activate(tools);
        row.prepare(tools);
        for (const auto& measure : measures) {
            SCOPED_TRACE(std::string(row.name) + " " + measure.typed);
            tests::Responder responder;
            // Of the five boxes, the goal alone answers a refusal with a message box, so an
            // expectation for another row would stay pending and fail the check below.
            if (measure.refused && row.box(tools) == tools->txtGoal)
                responder.expectBox(QStringLiteral("Invalid Goal"), Answer::Ok);
            typeInto(row.box(tools), QString::fromLatin1(measure.typed));
            tabOut(row.box(tools));
            // Has to follow tabOut(): the planner's rows look at what leaving the box did, while
            // the other rows click calculate inside this call.
            EXPECT_EQ(row.refused(tools, responder), measure.refused);
            EXPECT_EQ(responder.pendingExpectations(), 0);
        }
        // Each row closes its own window before the next one is opened, so no typed value passes
        // from one row to another.
        tools->close();
        settle();
    }
}
