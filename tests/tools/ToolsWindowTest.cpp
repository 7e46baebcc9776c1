/*
 * Checks the tools window from the outside: the tests put rows and shared state in place, open the
 * window, and then read its controls, the stored settings, the error log or a captured printout.
 * Dialogs are answered by a Responder, whose expectations are queued before the call that brings
 * the dialog up and whose records show afterwards what appeared. Closing is checked by settling
 * first and then finding no window. The tests written with plain TEST need neither data nor window
 * and check calculations alone.
 */
#include "ToolsFixture.h"

#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "platform/Database.h"
#include "platform/PrintCapture.h"
#include "platform/Printer.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "support/Responder.h"
#include "tools/ControlLook.h"
#include "tools/ShapeBox.h"
#include "tools/ToolsPalette.h"
#include "tools/WindowSnapshot.h"
#include "tools/frmMedicalDisclaimer.h"
#include "tools/frmTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace toolstest;
using platform::Answer;
using tools::frmTools;

namespace {

// Reads the setting store and not core::options(), so a test sees what was written for later runs.
// The text is -1 for a ticked box and 0 for an unticked one.
QString storedNotice()
{
    return platform::Settings::read(QString::fromLatin1(platform::keys::ProgramKey),
                                    QString::fromLatin1(platform::keys::MedicalDisclaimer));
}

// Clicks the notice's OK, its box ticked or not.
std::function<void(tools::frmMedicalDisclaimer&)> closeNotice(bool ticked)
{
    // The choice is captured by value because the handler runs later, when the notice appears and
    // closeNotice has long returned.
    return [ticked](tools::frmMedicalDisclaimer& notice) {
        EXPECT_EQ(notice.windowTitle(), "Please Remember...");
        EXPECT_TRUE(notice.chkMedicalDisclaimer->isChecked()) << "ticked whenever it opens";
        EXPECT_TRUE(notice.lblHeader->text().startsWith("The results calculated in these tools are based on "
                                                        "well-known formulas for your BMI, BMR, and Body Fat"));
        // The box opens ticked, so a single click unticks it and the ticked case needs no click at
        // all.
        if (!ticked)
            QTest::mouseClick(notice.chkMedicalDisclaimer, Qt::LeftButton);
        QTest::mouseClick(notice.cmdOK, Qt::LeftButton);
    };
}

} // namespace

// The rows go in out of date order on purpose. The first one inserted, 216.8, has the latest date
// and the second, 228, has the earliest, so a load that took the rows as they come would get both
// weights wrong.
TEST_F(ToolsWindow, LoadReadsTheProfileAndItsFirstAndLastWeights)
{
    addProfile();
    addWeight(QDate(2026, 2, 23), 216.8);
    addWeight(QDate(2026, 1, 5), 228);
    addWeight(QDate(2026, 2, 2), 222);
    frmTools* tools = open();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->windowTitle(), "Tools and Calculators");
    EXPECT_EQ(tools->InitialWeightDate, QDate(2026, 1, 5));
    EXPECT_EQ(tools->InitialWeight, 228);
    EXPECT_EQ(tools->CurrentWeightDate, QDate(2026, 2, 23));
    EXPECT_EQ(tools->CurrentWeight, 216.8);
    EXPECT_EQ(tools->optInitialWeight->text(), "Use My Initial Weight of 228 Lbs");
    EXPECT_EQ(tools->optCurrentWeight->text(), "Use My Current Weight of 216.8 Lbs");
    EXPECT_EQ(tools->lblGoalUOM->text(), "Lbs");
    EXPECT_EQ(tools->lblGoalMethodLbsWeek2->text(), "lbs/week");
    EXPECT_EQ(tools::backColor(tools->pnlButtons), 0xFFE0C0u) << "the profile's colour";
    EXPECT_EQ(tools::backColor(tools->pnlTools1), 0xFFE0C0u);
    EXPECT_EQ(tools->txtGoal->text(), "170") << "the profile's goal";
    EXPECT_TRUE(core::mainState().ToolsOpen);
    EXPECT_TRUE(tools->Activated);
}

TEST_F(ToolsWindow, OneWeighingIsBothStartingPoints)
{
    addProfile();
    addWeight(QDate(2026, 2, 1), 180.5);
    frmTools* tools = open();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->InitialWeight, 180.5);
    EXPECT_EQ(tools->CurrentWeight, 180.5);
    EXPECT_EQ(tools->InitialWeightDate, tools->CurrentWeightDate);
    EXPECT_TRUE(tools->optInitialWeight->text().endsWith("180.5 Lbs"));
    EXPECT_TRUE(tools->optCurrentWeight->text().endsWith("180.5 Lbs"));
}

TEST_F(ToolsWindow, BodyFatItemShowsTheNoticeFirstThenTheBodyFatTool)
{
    // SetUp marks the notice as already dealt with; clearing the option brings it back for this
    // test.
    core::options().MedicalDisclaimer = false;
    addProfile();
    addWeight(QDate(2026, 1, 5), 200);
    tests::Responder responder;
    // The notice is shown and closed while open is still running, so the answer has to be queued
    // beforehand.
    responder.expectWindow<tools::frmMedicalDisclaimer>(closeNotice(true));
    frmTools* tools = open(tools::BodyFatTool);
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->pnlBodyFat->isVisible());
    EXPECT_FALSE(tools->pnlPlanner->isVisible());
    EXPECT_FALSE(tools->pnlBMR->isVisible());
    EXPECT_EQ(tools->cboTools->currentText(), "Check My Body Fat Percentage");
    EXPECT_EQ(tools->focusWidget(), tools->cmdBodyFatCalculate);
    // Both places are checked: the stored setting counts for the next run, the option for the rest
    // of this one.
    EXPECT_EQ(storedNotice(), "-1") << "closed with its box ticked";
    EXPECT_TRUE(core::options().MedicalDisclaimer);
}

TEST_F(ToolsWindow, AnOpenWindowOnlyComesToTheFrontOnTheChosenTool)
{
    core::options().MedicalDisclaimer = false;
    addProfile();
    addWeight(QDate(2026, 1, 5), 200);
    tests::Responder responder;
    responder.expectWindow<tools::frmMedicalDisclaimer>(closeNotice(true));
    frmTools* first = open(tools::GoalPlannerTool);
    ASSERT_NE(first, nullptr);
    // The box now differs from the stored goal of 170, so a second load would show itself by
    // putting 170 back.
    first->txtGoal->setText(QStringLiteral("165"));
    // The second opening: no load, no notice, no message.
    frmTools* second = open(tools::BodyFatTool);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->pnlBodyFat->isVisible());
    EXPECT_EQ(second->txtGoal->text(), "165") << "not loaded again";
    // The single record is the notice of the first opening; a notice or message during the second
    // would add another.
    EXPECT_EQ(responder.records().size(), 1);
}

// NoTool means two things. On a closed window it falls back to the planner, and on an open one it
// leaves the panel alone, which is why the second half first moves away from the planner.
TEST_F(ToolsWindow, ToolsButtonOnAClosedWindowShowsThePlanner)
{
    addProfile();
    addWeight(QDate(2026, 1, 5), 200);
    frmTools* tools = open(tools::NoTool);
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->isVisible());
    EXPECT_TRUE(tools->pnlPlanner->isVisible());
    EXPECT_EQ(tools->cboTools->currentText(), "Plan for My Weight Loss Goal");

    // The same button on the open window keeps its tool.
    tools->chooseTool(tools::CaloricNeedsTool);
    open(tools::NoTool);
    EXPECT_TRUE(tools->pnlBMR->isVisible());
}

TEST_F(ToolsWindow, AMinimisedWindowIsRestored)
{
    addProfile();
    addWeight(QDate(2026, 1, 5), 200);
    frmTools* tools = open();
    ASSERT_NE(tools, nullptr);
    tools->showMinimized();
    // Lets the change to the minimised state arrive before the window is opened again, so that the
    // second call really has something to restore.
    settle();
    open(tools::CaloricNeedsTool);
    EXPECT_FALSE(tools->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(tools->isVisible());
    EXPECT_TRUE(tools->pnlBMR->isVisible());
}

TEST_F(ToolsWindow, TheToolListSwitchesPanelsAndFocus)
{
    addProfile();
    addWeight(QDate(2026, 1, 5), 200);
    frmTools* tools = open();
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(tools->cboTools->count(), 3);
    EXPECT_EQ(tools->cboTools->itemText(0), "Plan for My Weight Loss Goal");
    EXPECT_EQ(tools->cboTools->itemText(1), "Calculate My Daily Caloric Needs");
    EXPECT_EQ(tools->cboTools->itemText(2), "Check My Body Fat Percentage");

    // Choosing a tool also moves the focus: to the Calculate button for the caloric needs, but to
    // the goal box for the planner. Code that changes panels has to keep both in step.
    tools->chooseTool(tools::CaloricNeedsTool);
    EXPECT_TRUE(tools->pnlBMR->isVisible());
    EXPECT_EQ(tools->focusWidget(), tools->cmdBMRCalculate);
    tools->chooseTool(tools::GoalPlannerTool);
    EXPECT_TRUE(tools->pnlPlanner->isVisible());
    EXPECT_FALSE(tools->pnlBMR->isVisible());
    EXPECT_EQ(tools->focusWidget(), tools->txtGoal);
}

// A NULL method falls back to method 1, the weekly amount. The profile's own weekly amount is 2,
// so the 1 in txtGoalMethod is the method's number and not the pounds per week. The date box and
// its calendar button belong to another method and stay disabled.
TEST_F(ToolsWindow, AProfileWithoutAMethodPlansByAWeeklyAmount)
{
    Profile profile;
    profile.GoalMethodID = QVariant();
    addProfile(profile);
    addWeight(QDate(2026, 1, 5), 200);
    frmTools* tools = open();
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->optGoalLbs->isChecked());
    EXPECT_EQ(tools->txtGoalMethod->text(), "1");
    EXPECT_TRUE(tools->txtGoalMethodLbsWeek->isEnabled());
    EXPECT_FALSE(tools->txtGoalMethodDate->isEnabled());
    EXPECT_FALSE(tools->cmdCalendar->isEnabled());
    EXPECT_EQ(tools::foreColor(tools->lblGoalMethodLbsWeek2), tools::Black);
}

// No rows are added here, because the sample profile and its weights come with the data copy. The
// notice option is cleared, so the notice would be due; the single record shows that the sample
// message came without it.
TEST_F(ToolsWindow, ASampleProfileGetsItsMessageAndNoNotice)
{
    core::options().MedicalDisclaimer = false;
    core::mainState().CurrentPersonID = QStringLiteral("-2");
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Sample Profile Loaded"), Answer::Ok);
    frmTools* tools = open();
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(responder.records().size(), 1);
    const tests::ModalRecord& box = responder.records().first();
    EXPECT_EQ(box.icon, platform::Icon::Information);
    EXPECT_TRUE(box.text.startsWith("Since a sample profile is currently loaded, the goal and starting weights match"));
    EXPECT_TRUE(box.text.contains("to get started.\r\n\r\nIf you are currently using the Interactive Tutorial"));
    EXPECT_GT(tools->InitialWeight, 0) << "the sample profile's shipped weights";
    EXPECT_EQ(tools->txtGoal->text(), "145") << "the sample profile's goal";
}

// The test adds no row for person 0, so there is no birth date to find and that question still
// comes. The weight question does not, because SetUp leaves FirstWeightDate set. Answering No
// keeps the window open.
TEST_F(ToolsWindow, NobodyLoggedOnGetsNeitherNoticeNorSampleMessage)
{
    core::options().MedicalDisclaimer = false;
    core::mainState().CurrentPersonID = QStringLiteral("0");
    tests::Responder responder;
    // Nobody has a birth date.
    responder.expectBox(QStringLiteral("Gender and Birth Date Required"), Answer::No);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(responder.records().size(), 1);
}

TEST_F(ToolsWindow, NoWeightAnsweredNoLeavesOnlyClose)
{
    // An invalid date stands for no recorded weight, and this value is what brings up the weight
    // question.
    core::mainState().FirstWeightDate = QDate();
    Profile profile;
    profile.BirthDate = QVariant();
    addProfile(profile);
    tests::Responder responder;
    // The weight question comes before the birth date one, and refusing the first does not skip
    // the second. Help is pressed before the first is answered, which opens the topic checked
    // below.
    responder.expectBox(QStringLiteral("Plan Feature Unavailable"), Answer::No, tests::Responder::Help::PressedFirst)
        .expectBox(QStringLiteral("Gender and Birth Date Required"), Answer::No);
    frmTools* tools = open(tools::BodyFatTool);
    ASSERT_NE(tools, nullptr);
    const tests::ModalRecord& question = responder.records().first();
    EXPECT_EQ(question.text, "To use this feature, you need to have a starting weight recorded in the Data Calendar.  "
                             "Would you like to do this now?");
    EXPECT_EQ(question.icon, platform::Icon::Question);
    EXPECT_TRUE(question.hasHelp);
    EXPECT_EQ(helpAnchor(), "ctx12");

    EXPECT_EQ(tools->optInitialWeight->text(), "Use My Initial Weight") << "the design captions stay";
    EXPECT_EQ(tools->optCurrentWeight->text(), "Use My Current Weight");
    // The loop needs one element type for the whole braced list, so pointers to more specific
    // control classes are cast to QWidget. The two boxes inside the panels are listed to show that
    // disabling reaches the inputs as well.
    for (QWidget* control : {static_cast<QWidget*>(tools->cboTools), static_cast<QWidget*>(tools->cmdPrint),
                             static_cast<QWidget*>(tools->cmdHelp), tools->pnlPlanner, tools->pnlBMR, tools->pnlBodyFat,
                             static_cast<QWidget*>(tools->txtGoal), static_cast<QWidget*>(tools->txtBMRAge)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(tools->cmdClose->isEnabled());
    EXPECT_TRUE(core::mainState().ToolsOpen);

    // Close is the one way out that is left, so it must still work and clear ToolsOpen; that flag
    // was set although the tools could not be used.
    QTest::mouseClick(tools->cmdClose, Qt::LeftButton);
    settle();
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(core::mainState().ToolsOpen);
}

// Answering Yes closes the window and asks the ShowForm hook for the data calendar. The result of
// open is not used, since the window is already on its way out, and settle lets the deletion
// finish before the check.
TEST_F(ToolsWindow, NoWeightAnsweredYesGoesToTheCalendar)
{
    core::mainState().FirstWeightDate = QDate();
    addProfile();
    QStringList shown;
    core::pendingHooks().ShowForm = [&shown](const QString& name) { shown << name; };
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Plan Feature Unavailable"), Answer::Yes);
    open(tools::CaloricNeedsTool);
    settle();
    EXPECT_EQ(window(), nullptr) << "closed";
    EXPECT_EQ(shown, QStringList{"frmData"});
    EXPECT_FALSE(core::mainState().ToolsOpen);

    // The next opening loads afresh and, with a weight recorded, shows it.
    addWeight(QDate(2026, 3, 1), 199.5);
    // addWeight writes just the database row, so the date in the main state has to be set by hand;
    // left invalid, it would bring the same question up again.
    core::mainState().FirstWeightDate = QDate(2026, 3, 1);
    frmTools* tools = open();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->optInitialWeight->text(), "Use My Initial Weight of 199.5 Lbs");
}

// A weight is on record, so the birth date question is the first and only one. Yes closes the
// window as the weight question does, but goes to the options window; the counter shows that it
// was asked for exactly once.
TEST_F(ToolsWindow, NoBirthDateAnsweredYesGoesToTheOptions)
{
    Profile profile;
    profile.BirthDate = QVariant();
    addProfile(profile);
    addWeight(QDate(2026, 1, 5), 200);
    int optionsShown = 0;
    core::pendingHooks().ShowOptionsWindow = [&optionsShown] { ++optionsShown; };
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Gender and Birth Date Required"), Answer::Yes);
    open(tools::BodyFatTool);
    settle();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(optionsShown, 1);
    EXPECT_FALSE(core::mainState().ToolsOpen);
    EXPECT_EQ(responder.records().first().text,
              "Some of these tools require that you have entered your Gender and Birth Date into your Profile setup.  "
              "Would you like to do this now?");
}

// The age is the number of birthdays reached, or the difference of the calendar years when that
// number is zero. From 14 May 1986 to 2 March 2026 the years differ by 40, but the birthday is
// still to come, so 39. On the birthday itself the new year counts, so 40. From 20 December 2025
// to 15 January 2026 no birthday has passed, and 2026 minus 2025 gives 1.
TEST_F(ToolsWindow, TheAgeIsWholeYearsOrElseCalendarYears)
{
    const struct {
        QDate birth;
        QDate today;
        const char* age;
    } cases[] = {
        {QDate(1986, 5, 14), QDate(2026, 3, 2), "39"},
        {QDate(1986, 3, 2), QDate(2026, 3, 2), "40"},
        {QDate(2025, 12, 20), QDate(2026, 1, 15), "1"}, // no whole year yet: the calendar years
    };
    for (const auto& c : cases) {
        // An open window would only come to the front with the old age, so it is dropped first.
        // The profile row is deleted because the next one is inserted under the same id.
        tools::resetToolsState();
        core::MainDB().execute(QStringLiteral("DELETE FROM people WHERE PersonID = 1"));
        Profile profile;
        profile.BirthDate = c.birth;
        addProfile(profile);
        addWeight(QDate(2026, 1, 5), 200);
        // The clock moves before the window opens, since the age is worked out during the load.
        clock.set(QDateTime(c.today, QTime(9, 0)));
        frmTools* tools = open();
        ASSERT_NE(tools, nullptr);
        EXPECT_EQ(tools->txtBMRAge->text(), c.age) << c.birth.toString().toStdString();
    }
}

TEST_F(ToolsWindow, TheNoticeRemembersItsBox)
{
    core::options().MedicalDisclaimer = false;
    addProfile();
    addWeight(QDate(2026, 1, 5), 200);
    {
        tests::Responder responder;
        responder.expectWindow<tools::frmMedicalDisclaimer>(closeNotice(true));
        ASSERT_NE(open(), nullptr);
    }
    EXPECT_EQ(storedNotice(), "-1");
    // Drops the window but not the option, so the next open is a first activation that depends on
    // the remembered answer alone.
    tools::resetToolsState();
    {
        tests::Responder responder; // a later first activation shows nothing
        ASSERT_NE(open(), nullptr);
        EXPECT_TRUE(responder.records().isEmpty());
    }
    {
        // Help > About the Tools shows it whatever was stored; unticked it comes back.
        tests::Responder responder;
        responder.expectWindow<tools::frmMedicalDisclaimer>(closeNotice(false));
        tools::ShowToolsNotice(window());
    }
    EXPECT_EQ(storedNotice(), "0");
    EXPECT_FALSE(core::options().MedicalDisclaimer);
    // The box was left unticked in the step before, so this fresh window has to show the notice
    // again, and the last responder expects it.
    tools::resetToolsState();
    tests::Responder responder;
    responder.expectWindow<tools::frmMedicalDisclaimer>(closeNotice(true));
    ASSERT_NE(open(), nullptr);
}

// Here the notice is closed without its OK button, so the box must be stored on closing and not
// just by that button. No tools window is needed; the notice also opens without a parent.
TEST_F(ToolsWindow, ClosingTheNoticeByItsCloseBoxStoresTheBoxToo)
{
    tests::Responder responder;
    responder.expectWindow<tools::frmMedicalDisclaimer>(
        [](tools::frmMedicalDisclaimer& notice) {
            QTest::mouseClick(notice.chkMedicalDisclaimer, Qt::LeftButton);
            notice.close();
        });
    tools::ShowToolsNotice(nullptr);
    EXPECT_EQ(storedNotice(), "0");
}

TEST_F(ToolsWindow, HelpOpensTheShownToolsTopic)
{
    addProfile();
    addWeight(QDate(2026, 1, 5), 200);
    frmTools* tools = open();
    ASSERT_NE(tools, nullptr);
    const struct {
        int row;
        const char* anchor;
    } cases[] = {{tools::GoalPlannerTool, "ctx35"}, {tools::CaloricNeedsTool, "ctx63"}, {tools::BodyFatTool, "ctx65"}};
    for (const auto& c : cases) {
        // The topic follows the tool shown at the moment of the click, so each pass switches the
        // panel before it asks for help. The tooltips, in contrast, keep the planner's wording
        // throughout.
        tools->chooseTool(c.row);
        QTest::mouseClick(tools->cmdHelp, Qt::LeftButton);
        EXPECT_EQ(helpAnchor(), c.anchor);
    }
    EXPECT_EQ(tools->cmdHelp->toolTip(), "Click here to get help with the goal planner") << "whichever tool is shown";
    EXPECT_EQ(tools->cmdClose->toolTip(), "Click here to close the planner");
    EXPECT_EQ(tools->cmdPrint->toolTip(), "Click here to print this plan to your default printer");
}

TEST_F(ToolsWindow, PrintAsksFirstAndPrintsTheWindowOnALandscapePage)
{
    addProfile();
    addWeight(QDate(2026, 1, 5), 200);
    frmTools* tools = open(tools::CaloricNeedsTool);
    ASSERT_NE(tools, nullptr);
    QTemporaryDir pdfs;
    platform::PrintCapture capture(pdfs.path());
    tests::Responder responder;
    // Answers are used in the order they are queued: Cancel for the first click, OK for the
    // second. That lets one test show both that a refusal leaves no document and that a consent
    // makes exactly one.
    responder.expectBox(QStringLiteral("Print Results?"), Answer::Cancel)
        .expectBox(QStringLiteral("Print Results?"), Answer::Ok);

    QTest::mouseClick(tools->cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(capture.documents().isEmpty()) << "Cancel prints nothing";
    EXPECT_EQ(responder.records().first().text,
              "Print the currently displayed results to your default printer?\r\n\r\nNote: After clicking OK, there "
              "will be a momentary delay while your printer processes the data, and then the page will be printed.  "
              "This is completely normal.");
    EXPECT_EQ(responder.records().first().buttons, platform::Buttons::OkCancel);

    QTest::mouseClick(tools->cmdPrint, Qt::LeftButton);
    ASSERT_EQ(capture.documents().size(), 1);
    const platform::PrintedDocument& printout = capture.documents().first();
    EXPECT_EQ(printout.pages, 1);
    EXPECT_EQ(platform::PrintCapture::pdfPageCount(printout.pdfPath), 1);
    EXPECT_TRUE(printout.landscape);
    // A page can hold items of other kinds, so the pictures are picked out before they are
    // counted; the window must be printed as one single picture.
    QList<platform::PrintedItem> pictures;
    for (const platform::PrintedItem& item : printout.items) {
        if (item.kind == platform::PrintedItem::Kind::Picture)
            pictures << item;
    }
    ASSERT_EQ(pictures.size(), 1);
    const QRectF place = pictures.first().rect;
    // The expected place is worked out from a fresh grab of the same window, so the check holds
    // for any screen scaling or font. The arithmetic itself is tested with fixed numbers in
    // PlacementKeepsTheWindowsProportions; the tolerance of 1 leaves room for rounding on the way
    // to the page.
    const tools::SnapshotPlacement expected = tools::snapshotPlacement(
        platform::Printer::standard().pageWidth(), platform::Printer::standard().pageHeight(),
        tools->grab().width(), tools->grab().height());
    EXPECT_NEAR(place.width(), expected.width, 1);
    EXPECT_NEAR(place.height(), expected.height, 1);
    EXPECT_NEAR(place.center().x(), platform::Printer::standard().pageWidth() / 2, 1) << "centred";
    EXPECT_NEAR(place.center().y(), platform::Printer::standard().pageHeight() / 2, 1);
}

TEST_F(ToolsWindow, APrinterThatFailsIsReported)
{
    addProfile();
    addWeight(QDate(2026, 1, 5), 200);
    frmTools* tools = open();
    ASSERT_NE(tools, nullptr);
    QTemporaryDir pdfs;
    platform::PrintCapture capture(pdfs.path(), platform::PrintCapture::Mode::PrinterFails);
    tests::Responder responder;
    // The two titles differ by the question mark alone: the first box asks whether to print, the
    // second reports the failure.
    responder.expectBox(QStringLiteral("Print Results?"), Answer::Ok).expectBox(QStringLiteral("Print Results"), Answer::Ok);
    QTest::mouseClick(tools->cmdPrint, Qt::LeftButton);
    ASSERT_EQ(responder.records().size(), 2);
    EXPECT_EQ(responder.records().last().icon, platform::Icon::Critical);
    EXPECT_TRUE(responder.records().last().text.startsWith("The results could not be printed.\r\n\r\n"));
    // Log entries name the form as frmPlan although the class is frmTools, so a search of the log
    // has to use the logged name.
    EXPECT_TRUE(errorLog().contains(" - frmPlan, cmdPrint_Click, "));
    EXPECT_TRUE(capture.documents().isEmpty());
}

// The picture takes nine tenths of the page width, its height follows in proportion, both are
// rounded to whole twips, and the rest is split evenly. For the first case the width is 13500, the
// height 13500 * 400 / 800 = 6750, the left edge (15000 - 13500) / 2 = 750 and the top (11000 -
// 6750) / 2 = 2125. A picture higher than the page is not shrunk but gets a negative top: (11000 -
// 11273) / 2 = -136.5. The edges use the rounded size, as (10001 - 9001) / 2 = 500 shows.
TEST(WindowSnapshot, PlacementKeepsTheWindowsProportions)
{
    const struct {
        double pageWidth, pageHeight, pictureWidth, pictureHeight;
        tools::SnapshotPlacement place;
    } cases[] = {
        {15000, 11000, 800, 400, {750, 2125, 13500, 6750}},   // twice as wide as high
        {15000, 11000, 576, 481, {750, -136.5, 13500, 11273}}, // 11273.4 to whole twips
        {10001, 7000, 100, 100, {500, -1000.5, 9001, 9001}},   // 9000.9 to whole twips
    };
    for (const auto& c : cases) {
        const tools::SnapshotPlacement place =
            tools::snapshotPlacement(c.pageWidth, c.pageHeight, c.pictureWidth, c.pictureHeight);
        EXPECT_DOUBLE_EQ(place.left, c.place.left) << c.pictureWidth;
        EXPECT_DOUBLE_EQ(place.top, c.place.top) << c.pictureWidth;
        EXPECT_DOUBLE_EQ(place.width, c.place.width) << c.pictureWidth;
        EXPECT_DOUBLE_EQ(place.height, c.place.height) << c.pictureWidth;
    }
}

TEST_F(ToolsWindow, UnloadingWithTheMainWindowClosesAndClearsTheFlags)
{
    addProfile();
    addWeight(QDate(2026, 1, 5), 200);
    frmTools* tools = open();
    ASSERT_NE(tools, nullptr);
    tools::UnloadTools();
    // The window is deleted through the event queue, so window is asked only after the events have
    // run.
    settle();
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(core::mainState().ToolsOpen);
}

TEST(ToolsPalette, PureColoursOnA256ColourScreen)
{
    const tools::ToolsColors few = tools::toolsColorsFor(256);
    EXPECT_EQ(few.window, tools::White);
    EXPECT_EQ(few.panels, tools::White);
    // These colours hold blue in the high byte and red in the low one. 0x00FFFF is therefore full
    // green and red, which is yellow, and 0xFFFF00 is full blue and green, which is cyan.
    EXPECT_EQ(few.bands, (std::array<units::OleColor, 3>{0x00FFFF, 0x00FF00, 0xFFFF00})) << "yellow, green, cyan";
    const tools::ToolsColors many = tools::toolsColorsFor(16777216);
    EXPECT_EQ(many.window, 0xE0E0E0u);
    EXPECT_EQ(many.bands, (std::array<units::OleColor, 3>{0xC0FFC0, 0xC0FFFF, 0xC0C0FF}));
}

TEST_F(ToolsWindow, EnablingAnUnknownToolChangesNothing)
{
    addProfile();
    addWeight(QDate(2026, 1, 5), 200);
    frmTools* tools = open();
    ASSERT_NE(tools, nullptr);
    QWidget* const inputs[] = {tools->txtGoalMethodLbsWeek, tools->txtGoalMethodDate, tools->cmdCalendar,
                               tools->txtBMRAge, tools->txtBMRGoal, tools->txtBodyFatGoal, tools->txtBodyFatWaist};
    // Reads the controls anew at each call, so the same lambda serves for the state before and
    // after.
    auto states = [&] {
        QList<bool> enabled;
        for (QWidget* input : inputs)
            enabled << input->isEnabled();
        return enabled;
    };
    // Make the state differ from what any rule would set.
    tools->txtBMRAge->setEnabled(true);
    tools->txtGoalMethodDate->setEnabled(true);
    const QList<bool> before = states();
    // 0 and 4 match none of the three tools. Such a number must leave the inputs exactly as they
    // are, and not disable them or fall back to some tool.
    tools->EnableToolInputs(0);
    tools->EnableToolInputs(4);
    EXPECT_EQ(states(), before);
}

// A click zone paints its box in the profile's colour and turns the one highlighted before back to
// white. The third box, index 2, also takes Picture1 with it, so both must change together in each
// direction; a click for the first box then has to clear the two of them.
TEST_F(ToolsWindow, TheStepThreeClickZoneHighlightsItsBoxAndTheStartingPoints)
{
    addProfile();
    addWeight(QDate(2026, 1, 5), 200);
    frmTools* tools = open();
    ASSERT_NE(tools, nullptr);
    QTest::mouseClick(tools->Label8, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(tools->shpCell[2]->fillColor(), 0xFFE0C0u);
    EXPECT_EQ(tools::backColor(tools->Picture1), 0xFFE0C0u);
    EXPECT_EQ(tools->shpCell[3]->fillColor(), tools::White);

    QTest::mouseClick(tools->SSPanel7, Qt::LeftButton);
    EXPECT_EQ(tools->shpCell[0]->fillColor(), 0xFFE0C0u);
    EXPECT_EQ(tools->shpCell[2]->fillColor(), tools::White);
    EXPECT_EQ(tools::backColor(tools->Picture1), tools::White);
}

TEST_F(ToolsWindow, ALoadFailureIsLoggedAndTheWindowStillOpens)
{
    addProfile();
    addWeight(QDate(2026, 1, 5), 200);
    // Renaming the table makes the weight query fail inside the load. It comes after addWeight,
    // which needs the table under its old name, and it touches just this test's copy of the data.
    ASSERT_TRUE(core::MainDB().execute(QStringLiteral("ALTER TABLE weight_loss RENAME TO weight_loss_gone")));
    core::mainState().FirstWeightDate = QDate(2026, 1, 5);
    frmTools* tools = open();
    ASSERT_NE(tools, nullptr);
    // The weight keeps its zero because the query never delivered one; the error goes to the log
    // and does not stop the window from opening.
    EXPECT_EQ(tools->InitialWeight, 0);
    EXPECT_TRUE(errorLog().contains(" - frmPlan, Form_Load, ")) << errorLog().toStdString();
}
