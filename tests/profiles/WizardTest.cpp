/*
 * Runs the configuration wizard through its real window: each test queues a script for frmWizard,
 * calls StartWiz, and then compares the data file, the settings and mainState with what was typed.
 * StartWiz returns only when the window has closed, so scripts and answers to message boxes have
 * to be queued before it. Mode 0 is the first start and runs only while profile 1 lacks a goal or
 * a weight; mode -1 runs on request, and with WizardAddProfile set it shows two pages for a
 * further profile. The number of pages also depends on the screen's colours, so many scripts press
 * Next until the button reads Finish.
 */
#include "ProfilesFixture.h"

#include "core/DesktopHelpers.h"
#include "core/HealthCalcs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/Registry.h"
#include "core/SaveWithSettings.h"
#include "journal/NutrientCatalogue.h"
#include "platform/AccessibleButton.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/input/ReaderGate.h"
#include "platform/Recordset.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "profiles/Wizard.h"
#include "profiles/WizardFinish.h"
#include "profiles/frmWizard.h"
#include "support/DatabaseDump.h"
#include "support/FixedClock.h"
#include "support/HostileInput.h"
#include "support/CrashCopy.h"
#include "support/KeyTyping.h"
#include "support/Responder.h"
#include "support/ScopedLocale.h"
#include "units/DateText.h"
#include "units/NumberText.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>

#include <iostream>
#include <optional>
#include <QTest>

#include <functional>
#include <optional>
#include <tuple>

using profiles::frmWizard;

namespace testprofiles {
namespace {

// The wizard's default dates follow from this day: the starting date is 2026-03-14 and the birth
// date, thirty years earlier, is 1996-03-14.
const QDate Today(2026, 3, 14);

// Reads the stored setting itself, which can differ from the copy held in core::options() until
// the wizard has written both.
QString setting(const char* name)
{
    return core::GetSettingString(QString::fromLatin1(platform::keys::ProgramKey), QString::fromLatin1(name));
}

// Taking the focus also makes the box that had it before correct its text, so typing into the next
// box is how the scripts leave one. Everything is selected first, so the default value is replaced
// rather than added to.
void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    testsupport::typeText(box, text);
}

// A mouse click moves the focus to the button first, so the box just typed into is left and
// corrected before the page is checked. Calling click() would skip that step.
void clickNext(frmWizard& w) { QTest::mouseClick(w.cmdNext, Qt::LeftButton); }

// The window's focus is on the control or on a part of it.
bool hasFocusIn(QWidget& window, QWidget* control)
{
    // The grid's cell editor is a child of the grid, so while a cell is being edited the focus is
    // inside the grid and not on it. With no focus widget at all the answer is false.
    QWidget* focus = window.focusWidget();
    return focus == control || control->isAncestorOf(focus);
}

// The colour page is shown only above 256 colours. The page titles, the button's caption and the
// stored colour in these tests depend on it.
bool fivePages() { return core::GetNumColors() > 256; }

// Selects a row of the nutrient grid and presses Space on its tick.
void toggleTick(frmWizard& w, int row)
{
    // Space acts on the current cell, so the row and the tick column have to be selected first. A
    // second call on the same row undoes the first.
    w.grdNutrients->setBookmark(w.datNutrients->recordset().bookmarkAt(row));
    w.grdNutrients->setCol(1);
    QTest::keyClick(w.grdNutrients, Qt::Key_Space);
}

// Sets the options and the state that the wizard reads when it starts, so no test depends on what
// an earlier one left there.
class WizardTest : public ProfilesTest {
protected:
    void SetUp() override
    {
        ProfilesTest::SetUp();
        // Unit 1 is pounds with feet and inches. The metric tests switch to 2.
        core::options().UomID = 1;
        core::options().UomDisplay = QStringLiteral("Lbs");
        core::mainState().CurrentPersonID = QStringLiteral("1");
        // This colour is what the new profile gets when the colour page is not shown.
        core::mainState().BackColor = 0xFFE0C0;
        core::mainState().WizardAddProfile = false;
    }

    // A real profile with a goal and one weight.
    void addSetUpProfile(int personId, const QString& name)
    {
        // A goal and at least one weight are what make mode 0 regard the profile as set up, so
        // this one keeps the wizard from running in that mode.
        addProfile(personId, name);
        exec("UPDATE people SET Goal = 150 WHERE PersonID = ?;", {personId});
        exec("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (?, '2026-01-05', 180, 0);",
             {personId});
    }

    // The profile and weight pages of the first-profile mode, as a new user fills them.
    static void fillProfileAndWeight(frmWizard& w)
    {
        // Goes from the introduction to the nutrient page and checks each page on the way, so the
        // callers can start there. It holds for the first-profile layout only, as an added profile
        // has neither the introduction nor the nutrient page.
        EXPECT_EQ(w.lblPageTitle->text(), fivePages() ? "Introduction to this Wizard (Step 1 of 5)"
                                                      : "Introduction to this Wizard (Step 1 of 4)");
        EXPECT_FALSE(w.cmdBack->isEnabled());
        clickNext(w);
        EXPECT_TRUE(w.Frame4->isVisible());
        EXPECT_EQ(w.txtPersonName->text(), "");
        // The default is read before anything is typed: thirty years before the fixed day, in the
        // locale's short form.
        EXPECT_EQ(w.txtBirthDate->text(), units::shortDate(Today.addYears(-30)));
        typeInto(w.txtPersonName, "Dana");
        typeInto(w.txtHeight1, "5");
        typeInto(w.txtHeight2, "14");
        clickNext(w);
        EXPECT_EQ(w.txtHeight2->text(), "11"); // inches above 11 are cut when the box is left
        EXPECT_TRUE(w.Frame5->isVisible());
        EXPECT_TRUE(w.lblDisclaimer1->isVisible());
        EXPECT_EQ(w.lblPageTitle->text(), fivePages() ? "Your Weight and Diet Information (Step 3 of 5)"
                                                      : "Your Weight and Diet Information (Step 3 of 4)");
        // The goal box arrives filled with a weight worked out from the height just entered,
        // before 140 is typed over it.
        EXPECT_NE(w.txtGoal->text(), "0");
        typeInto(w.txtGoal, "140");
        typeInto(w.txtStartingWeight, "170.5");
        clickNext(w);
        EXPECT_TRUE(w.Frame1->isVisible());
    }

    // As a member it is in place before SetUp runs and stays until after TearDown, so every date
    // the test produces comes from the fixed day.
    testsupport::FixedClock clock{Today};
};

TEST_F(WizardTest, FirstStartCreatesProfileOneWithItsWeightNutrientsAndSettings)
{
    // The shipped file already has target sets, so only the difference counts: the first profile
    // adds exactly one.
    const int targetSetsBefore = scalar("SELECT count(*) FROM nutrition_targets;").toInt();
    tests::Responder responder;
    responder.expectWindow<frmWizard>([](frmWizard& w) {
        fillProfileAndWeight(w);
        EXPECT_EQ(w.cboNutrientID->count(), 10);
        EXPECT_EQ(w.cboNutrientID->currentData().toInt(), 1); // the plan's first nutrient
        EXPECT_EQ(w.lblNutrients->text(), "Note: The initial targets shown are based on your RDA.");
        // Protein is chosen in place of the plan's first nutrient. This choice later decides slot
        // 1 of the journal and the NutrientID setting.
        w.cboNutrientID->setCurrentIndex(w.cboNutrientID->findData(4));
        if (fivePages()) {
            EXPECT_EQ(w.cmdNext->text(), "&Next >");
            clickNext(w);
            EXPECT_EQ(w.lblPageTitle->text(), "Your Color Scheme (Step 5 of 5)");
            // The colour reaches mainState on the click, before Finish, while the profile's row
            // gets it only when Finish saves.
            QTest::mouseClick(w.optBackColor[4], Qt::LeftButton);
            EXPECT_EQ(core::mainState().BackColor, 13680895);
        }
        EXPECT_EQ(w.cmdNext->text(), "&Finish");
        clickNext(w);
    });
    // The script above runs inside this call, so the checks below see the state after the window
    // has closed.
    profiles::StartWiz(0);

    const auto people = rows("SELECT PersonName, Goal, HeightFeet, HeightInches, GenderID, BirthDate, BackColor, "
                             "NutTargetID FROM people WHERE PersonID = 1;");
    ASSERT_EQ(people.size(), 1);
    EXPECT_EQ(people[0][0].toString(), "Dana");
    EXPECT_DOUBLE_EQ(people[0][1].toDouble(), 140);
    EXPECT_EQ(people[0][2].toInt(), 5);
    // 14 inches were typed, and the row holds the corrected 11 that the box showed.
    EXPECT_DOUBLE_EQ(people[0][3].toDouble(), 11);
    // No gender button was pressed, so 2 is the default. The test of the added profile presses the
    // male button and finds 1.
    EXPECT_EQ(people[0][4].toInt(), 2);
    EXPECT_EQ(people[0][5].toString(), units::isoDate(Today.addYears(-30)));
    EXPECT_EQ(people[0][6].toInt(), fivePages() ? 13680895 : 0xFFE0C0);
    const int targetId = people[0][7].toInt();
    EXPECT_EQ(scalar("SELECT TargetType FROM nutrition_targets WHERE TargetID = ?;", {targetId}).toInt(), 1);
    // The description is made from the set's own number, so it can be compared only once that
    // number is known.
    EXPECT_EQ(scalar("SELECT TargetDesc FROM nutrition_targets WHERE TargetID = ?;", {targetId}).toString(),
              profiles::targetSetDescription(targetId));
    EXPECT_EQ(scalar("SELECT count(*) FROM nutrition_targets;").toInt(), targetSetsBefore + 1);

    const auto weights = rows("SELECT ThisDate, ThisWeight, ThisLoss FROM weight_loss WHERE PersonID = 1;");
    ASSERT_EQ(weights.size(), 1);
    EXPECT_EQ(weights[0][0].toString(), units::isoDate(Today));
    // The fraction of 170.5 is kept, and the first weight has a loss of 0 as there is nothing
    // before it to compare with.
    EXPECT_DOUBLE_EQ(weights[0][1].toDouble(), 170.5);
    EXPECT_DOUBLE_EQ(weights[0][2].toDouble(), 0);

    // The most important nutrient takes slot 1, the other ticked rows follow in grid order.
    const auto journalSlots = rows("SELECT NutrientID1, NutrientID2, NutTotal1, NutrientID10, NutDescription1 "
                            "FROM selected_nutrients WHERE PersonID = 1;");
    ASSERT_EQ(journalSlots.size(), 1);
    EXPECT_EQ(journalSlots[0][0].toInt(), 4);
    EXPECT_EQ(journalSlots[0][1].toInt(), 1);
    EXPECT_EQ(journalSlots[0][2].toInt(), 1);
    // A number in the tenth slot shows that all ten ticked nutrients were stored. Nutrient 1,
    // first in the grid, has moved to slot 2 because 4 took slot 1.
    EXPECT_NE(journalSlots[0][3].toInt(), 0);
    EXPECT_EQ(journalSlots[0][4].toString(), "Protein");
    EXPECT_EQ(setting(platform::keys::NutrientID), "4");
    EXPECT_EQ(core::options().NutrientID, 4);
    EXPECT_EQ(core::mainState().CurrentPersonID, "1");
}

TEST_F(WizardTest, AProfileNameIsStoredExactlyAsTypedAndNothingElseChanges)
{
    // The sample profiles and every table the wizard does not write.
    const QStringList written = {"people", "weight_loss", "nutrition_targets", "selected_nutrients"};
    // Profile 1 is left out because each round writes it anew. Every other profile must come out
    // of all the rounds unchanged.
    const auto samples = [this] {
        return rows("SELECT * FROM people WHERE PersonID <> 1 ORDER BY PersonID;");
    };
    // The four tables the wizard writes are excluded from the dump, and what is left has to be
    // identical at the end.
    const QString otherTables = testsupport::dumpDatabase(core::MainDB().path(), written);
    const auto sampleRows = samples();
    for (const testsupport::HostileInput& input : testsupport::hostileTexts()) {
        SCOPED_TRACE(input.name);
        tests::Responder responder;
        responder.expectWindow<frmWizard>([&input](frmWizard& w) {
            clickNext(w);
            typeInto(w.txtPersonName, input.text);
            typeInto(w.txtHeight1, "5");
            clickNext(w);
            typeInto(w.txtGoal, "140");
            typeInto(w.txtStartingWeight, "170.5");
            // Takes the nutrient page and, where there is one, the colour page with their
            // defaults.
            while (w.cmdNext->text() != "&Finish")
                clickNext(w);
            clickNext(w);
        });
        profiles::StartWiz(0);
        EXPECT_EQ(scalar("SELECT PersonName FROM people WHERE PersonID = 1;").toString(), input.text);
        EXPECT_EQ(samples(), sampleRows);
        // Without this the next round would find profile 1 set up, and mode 0 would not open the
        // wizard.
        exec("DELETE FROM people WHERE PersonID = 1;");
    }
    EXPECT_EQ(testsupport::dumpDatabase(core::MainDB().path(), written), otherTables);
}

TEST_F(WizardTest, ModeZeroWithAProfileThatHasAGoalAndWeightsDoesNotRun)
{
    addSetUpProfile(1, "Pat");
    // No window is expected, so the empty record is the proof that the wizard never opened.
    tests::Responder responder;
    profiles::StartWiz(0);
    EXPECT_TRUE(responder.records().isEmpty());
    EXPECT_EQ(scalar("SELECT count(*) FROM weight_loss WHERE PersonID = 1;").toInt(), 1);
}

TEST_F(WizardTest, ModeZeroRunsWhileTheProfileHasNoWeight)
{
    addProfile(1, "Pat");
    // The goal alone is not enough: with no weight stored, mode 0 still runs.
    exec("UPDATE people SET Goal = 150 WHERE PersonID = 1;");
    tests::Responder responder;
    responder.expectWindow<frmWizard>([](frmWizard& w) { QTest::mouseClick(w.cmdCancel, Qt::LeftButton); })
        .expectBox("Skipping the Configuration Wizard...", platform::Answer::Ok);
    profiles::StartWiz(0);
    EXPECT_EQ(responder.records().first().objectName, "frmWizard");
}

TEST_F(WizardTest, AddProfileModeCreatesProfileTwoAndKeepsTheCurrentOne)
{
    addSetUpProfile(1, "Pat");
    // The journal's nutrients and the target sets belong to the first run. Both are noted here to
    // show that adding a profile leaves them alone.
    const auto selectionBefore = rows("SELECT * FROM selected_nutrients WHERE PersonID = 1;");
    const int targetSetsBefore = scalar("SELECT count(*) FROM nutrition_targets;").toInt();
    core::mainState().WizardAddProfile = true;
    tests::Responder responder;
    responder.expectWindow<frmWizard>([](frmWizard& w) {
        EXPECT_TRUE(w.Frame4->isVisibleTo(&w));
        // The steps are counted anew: the profile page is step 1 of 2, so Back is disabled here
        // and Next already reads Finish on the weight page.
        EXPECT_EQ(w.lblPageTitle->text(), "Your Profile Information (Step 1 of 2)");
        EXPECT_FALSE(w.cmdBack->isEnabled());
        EXPECT_FALSE(w.cboUomID->isVisible());
        typeInto(w.txtPersonName, "Sam");
        QTest::mouseClick(w.optGenderMale, Qt::LeftButton);
        clickNext(w);
        EXPECT_EQ(w.lblPageTitle->text(), "Your Weight Information (Step 2 of 2)");
        EXPECT_FALSE(w.cboDiet->isVisible());
        EXPECT_TRUE(w.cmdBack->isEnabled());
        EXPECT_EQ(w.cmdNext->text(), "&Finish");
        typeInto(w.txtStartingWeight, "200");
        clickNext(w);
    });
    profiles::StartWiz(-1);
    // StartWiz leaves the flag to its caller, so it is put back here before anything else reads
    // it.
    core::mainState().WizardAddProfile = false;

    EXPECT_EQ(scalar("SELECT PersonName FROM people WHERE PersonID = 2;").toString(), "Sam");
    EXPECT_EQ(scalar("SELECT GenderID FROM people WHERE PersonID = 2;").toInt(), 1);
    EXPECT_DOUBLE_EQ(scalar("SELECT ThisWeight FROM weight_loss WHERE PersonID = 2;").toDouble(), 200);
    // The current profile stays "1", so this is the only place where the caller learns the new id.
    EXPECT_EQ(profiles::wizardState().NewProfileID, "2");
    EXPECT_EQ(scalar("SELECT count(*) FROM nutrition_targets;").toInt(), targetSetsBefore);
    EXPECT_EQ(rows("SELECT * FROM selected_nutrients WHERE PersonID = 1;"), selectionBefore);
    EXPECT_EQ(core::mainState().CurrentPersonID, "1");
}

TEST_F(WizardTest, NutrientCountMessagesKeepTheUserOnTheNutrientPage)
{
    tests::Responder responder;
    responder.expectWindow<frmWizard>([&responder](frmWizard& w) {
        fillProfileAndWeight(w);
        ASSERT_EQ(w.cboNutrientID->count(), 10);
        // Rows count from 0, so row 10 is the eleventh. The ten nutrients ticked at the start are
        // rows 0 to 9, which makes eleven now.
        toggleTick(w, 10); // an eleventh nutrient
        EXPECT_EQ(w.lblNutrients->text(), "11 Nutrients Selected So Far");
        clickNext(w);
        EXPECT_TRUE(w.Frame1->isVisible());
        EXPECT_TRUE(hasFocusIn(w, w.grdNutrients));
        // All eleven rows are ticked at this point, so one Space on each leaves none, and the list
        // of most important nutrients is empty as well.
        for (int row = 0; row <= 10; ++row)
            toggleTick(w, row);
        EXPECT_EQ(w.cboNutrientID->count(), 0);
        clickNext(w);
        EXPECT_TRUE(w.Frame1->isVisible());
        EXPECT_TRUE(hasFocusIn(w, w.grdNutrients));
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    });
    // These boxes appear while the wizard is still open. They are queued before StartWiz, in the
    // order in which they will be shown.
    responder.expectBox("Too Many Nutrients", platform::Answer::Ok)
        .expectBox("Not Enough Nutrients", platform::Answer::Ok)
        .expectBox("Skipping the Configuration Wizard...", platform::Answer::Ok);
    profiles::StartWiz(-1);
    const auto boxes = responder.records(tests::ModalRecord::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0].text, "It appears that you have selected 11 nutrients.  Please select just 10 nutrients "
                             "from the list.");
    EXPECT_EQ(boxes[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(scalar("SELECT count(*) FROM people WHERE PersonID > 0;").toInt(), 0);
}

TEST_F(WizardTest, CancelWritesNothingAndLoadsTheFirstSampleProfile)
{
    // Whole tables are compared, since a draft target set or nutrient selection saved by an
    // earlier page would remain after Cancel.
    const auto targetsBefore = rows("SELECT * FROM nutrition_targets;");
    const auto selectionBefore = rows("SELECT * FROM selected_nutrients;");
    tests::Responder responder;
    responder.expectWindow<frmWizard>([](frmWizard& w) {
        fillProfileAndWeight(w);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    }).expectBox("Skipping the Configuration Wizard...", platform::Answer::Ok);
    profiles::StartWiz(0);
    EXPECT_EQ(scalar("SELECT count(*) FROM people WHERE PersonID > 0;").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM weight_loss WHERE PersonID > 0;").toInt(), 0);
    EXPECT_EQ(rows("SELECT * FROM nutrition_targets;"), targetsBefore);
    EXPECT_EQ(rows("SELECT * FROM selected_nutrients;"), selectionBefore);
    // -2 is Sample Profile 1. The current id was "1", a profile that was never created, so another
    // one has to be loaded.
    EXPECT_EQ(core::mainState().CurrentPersonID, "-2");
}

// Escape and the close box of a first start act as Skip: a profile that exists is loaded.
TEST_F(WizardTest, EscapeOrTheCloseBoxOnAFirstStartLoadsTheSampleProfile)
{
    const std::function<void(frmWizard&)> closings[] = {
        [](frmWizard& w) { QTest::keyClick(&w, Qt::Key_Escape); },
        [](frmWizard& w) { w.close(); },
    };
    for (const auto& closeIt : closings) {
        // The round before ended on the sample profile, so the starting state is restored for the
        // next way of closing.
        core::mainState().CurrentPersonID = QStringLiteral("1");
        tests::Responder responder;
        responder.expectWindow<frmWizard>([&closeIt](frmWizard& w) {
            clickNext(w);
            typeInto(w.txtPersonName, "Dana");
            closeIt(w);
        }).expectBox("Skipping the Configuration Wizard...", platform::Answer::Ok);
        profiles::StartWiz(0);
        EXPECT_EQ(core::mainState().CurrentPersonID, "-2");
        EXPECT_EQ(scalar("SELECT count(*) FROM people WHERE PersonID > 0;").toInt(), 0);
    }
}

// A Finish that cannot be written says so and leaves the wizard open with what was typed.
TEST_F(WizardTest, AFailedFinishSaysSoAndKeepsTheEntries)
{
    // The trigger lets the profile's own row through and stops the weight that follows. The empty
    // count of people below therefore shows that the whole save was rolled back, not merely its
    // last step.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON weight_loss BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    tests::Responder responder;
    responder.expectWindow<frmWizard>([](frmWizard& w) {
        fillProfileAndWeight(w);
        while (w.cmdNext->text() != "&Finish")
            clickNext(w);
        clickNext(w);
        EXPECT_TRUE(w.isVisible()) << "the wizard stays open";
        EXPECT_EQ(w.txtPersonName->text(), "Dana");
        EXPECT_EQ(w.cmdNext->text(), "&Finish");
        // The window is still open after the failed save, so the script has to close it or
        // StartWiz would not return.
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    });
    responder.expectBox("Error Saving Profile", platform::Answer::Ok)
        .expectBox("Skipping the Configuration Wizard...", platform::Answer::Ok);
    profiles::StartWiz(0);
    EXPECT_EQ(scalar("SELECT count(*) FROM people WHERE PersonID > 0;").toInt(), 0);
    EXPECT_EQ(core::mainState().CurrentPersonID, "-2");
    EXPECT_TRUE(errorLog().contains("disk full")) << qPrintable(errorLog());
}

// The nutrient grid's row of a nutrient, ticked (in place of another, so that ten stay ticked).
int tickedRowOf(frmWizard& w, int nutrientId)
{
    // In this recordset MealID holds the nutrient's number and IsModified its tick. If the
    // nutrient is not listed, the result equals recordCount, which is no valid row, so a caller
    // has to be sure of the nutrient or test for that.
    const platform::Recordset& rs = w.datNutrients->recordset();
    const auto valueAt = [&rs](int r, const char* field) { return rs.valueAt(r, rs.fieldIndex(QString::fromLatin1(field))); };
    int row = 0;
    while (row < rs.recordCount() && valueAt(row, "MealID").toInt() != nutrientId)
        ++row;
    if (row == rs.recordCount() || valueAt(row, "IsModified").toBool())
        return row;
    // Looks for the first ticked row to give up its place. It is unticked before the wanted row is
    // ticked, so the count goes from ten to nine and back to ten, and Finish still accepts it.
    int other = 0;
    while (other < rs.recordCount() && !(valueAt(other, "IsModified").toBool() && other != row))
        ++other;
    toggleTick(w, other);
    toggleTick(w, row);
    return row;
}

// Types over the target cell of the grid's row, the editor keeping the focus.
void typeTarget(frmWizard& w, int row, const QString& text)
{
    // The row and then the target column are chosen to reach the cell's editor. Ctrl+A selects the
    // old amount so that the text replaces it. The cell is not left here: the caller decides how
    // that happens.
    w.grdNutrients->setFocus();
    w.grdNutrients->setBookmark(w.datNutrients->recordset().bookmarkAt(row));
    w.grdNutrients->setCol(4);
    // On failure this returns from the helper only, and the calling script goes on.
    ASSERT_NE(w.grdNutrients->cellEditor(), nullptr);
    QTest::keyClick(w.grdNutrients->cellEditor(), Qt::Key_A, Qt::ControlModifier);
    testsupport::typeText(w.grdNutrients->cellEditor(), text);
}

// A percentage target past what its column holds (0 to 255) is refused when its cell is left, by
// each way out of the cell or the page, with the limit named: the page stays, the cell keeps the text
// and the focus, and nothing is written. A value it holds is stored by Finish.
TEST_F(WizardTest, APercentageTargetPastItsRangeIsRefusedWhenItsCellIsLeft)
{
    const int targetSetsBefore = scalar("SELECT count(*) FROM nutrition_targets;").toInt();
    const QString refusal = "\"Percent Calories from Fat (%)\" must be a number from 0 to 255.";
    // Down, Tab and Enter leave the cell within the grid, while Next and Back leave it for another
    // page. Each has to meet the same check.
    const std::pair<const char*, std::function<void(frmWizard&)>> doors[] = {
        {"another row (Down)", [](frmWizard& w) { QTest::keyClick(w.grdNutrients->cellEditor(), Qt::Key_Down); }},
        {"Tab", [](frmWizard& w) { QTest::keyClick(w.grdNutrients->cellEditor(), Qt::Key_Tab); }},
        {"Enter", [](frmWizard& w) { QTest::keyClick(w.grdNutrients->cellEditor(), Qt::Key_Return); }},
        {"Next", [](frmWizard& w) { clickNext(w); }},
        {"Back", [](frmWizard& w) { QTest::mouseClick(w.cmdBack, Qt::LeftButton); }},
    };
    tests::Responder responder;
    responder.expectWindow<frmWizard>([&](frmWizard& w) {
        fillProfileAndWeight(w);
        const platform::Recordset& rs = w.datNutrients->recordset();
        const int row = tickedRowOf(w, 23);
        // tickedRowOf returns the row count for a nutrient that is not listed, and typing into
        // such a row would make no sense.
        ASSERT_LT(row, rs.recordCount()) << "the percent of calories from fat is listed";
        for (const auto& [name, leave] : doors) {
            SCOPED_TRACE(name);
            // Typed again for each door, so every round starts with an uncommitted 300, above the
            // limit of 255, whatever the round before left in the cell.
            typeTarget(w, row, QStringLiteral("300"));
            // One box for each attempt: leaving the cell and changing the page both check the
            // value, and together they may report it only once.
            ASSERT_TRUE(toldOnce(responder, [&] { leave(w); }, "Invalid Entry", refusal));
            EXPECT_TRUE(w.Frame1->isVisible()) << "the page stays";
            EXPECT_EQ(rs.rowOf(w.grdNutrients->bookmark()), row);
            EXPECT_EQ(w.grdNutrients->col(), 4);
            EXPECT_TRUE(hasFocusIn(w, w.grdNutrients));
            EXPECT_EQ(w.grdNutrients->activeCell().text(), QStringLiteral("300"));
        }
        // 30 lies within 0 to 255, so the same cell can now be left and the wizard finished.
        typeTarget(w, row, QStringLiteral("30"));
        while (w.cmdNext->text() != "&Finish")
            clickNext(w);
        clickNext(w);
    });
    // One answer for each of the five doors, queued before the wizard starts. None may be left
    // over afterwards, which shows that every door was refused.
    for (std::size_t i = 0; i < std::size(doors); ++i)
        responder.expectBox("Invalid Entry", platform::Answer::Ok);
    profiles::StartWiz(0);
    EXPECT_EQ(responder.pendingExpectations(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM nutrition_targets;").toInt(), targetSetsBefore + 1);
    EXPECT_EQ(scalar("SELECT CalFromFatPct FROM nutrition_targets WHERE TargetID = "
                     "(SELECT NutTargetID FROM people WHERE PersonID = 1);").toInt(), 30);
    EXPECT_EQ(errorLog(), "");
}

// An added profile gets no target set that does not exist; every new profile starts the planner
// from the default weekly amount of its unit.
TEST_F(WizardTest, AnAddedProfileHasNoMissingTargetSetAndTheDefaultWeeklyAmount)
{
    // With one profile set up, the wizard adds a further one, which does not get a target set of
    // its own.
    addSetUpProfile(1, "Pat");
    // Unit 1 is pounds with a default of 1 a week; unit 2 is kilograms with 0.9.
    const struct {
        int uomId;
        double weekly;
    } cases[] = {{1, 1}, {2, 0.9}};
    for (const auto& c : cases) {
        core::options().UomID = c.uomId;
        core::mainState().WizardAddProfile = true;
        tests::Responder responder;
        responder.expectWindow<frmWizard>([](frmWizard& w) {
            typeInto(w.txtPersonName, "Bob");
            clickNext(w);
            typeInto(w.txtStartingWeight, "90");
            clickNext(w);
        });
        profiles::StartWiz(-1);
        core::mainState().WizardAddProfile = false;
        // The id is read again in each round because the first Bob stays in the file and the
        // second gets another number.
        const QString id = profiles::wizardState().NewProfileID;
        const auto bob = rows("SELECT NutTargetID, GoalMethodLbsWeek FROM people WHERE PersonID = ?;", {id.toInt()});
        ASSERT_EQ(bob.size(), 1) << c.uomId;
        const QVariant target = bob[0][0];
        // Either no target set is named or the one named exists. A NULL ends the check at once,
        // without the query.
        EXPECT_TRUE(target.isNull()
                    || scalar("SELECT count(*) FROM nutrition_targets WHERE TargetID = ?;", {target}).toInt() == 1)
            << "target set " << target.toInt() << " does not exist";
        EXPECT_DOUBLE_EQ(bob[0][1].toDouble(), c.weekly) << c.uomId;
    }
}

TEST_F(WizardTest, ChoosingTheMetricSystemIsStoredAtOnce)
{
    tests::Responder responder;
    responder.expectWindow<frmWizard>([](frmWizard& w) {
        clickNext(w);
        // The combo box needs the focus for the key. One step down goes from the first unit to the
        // metric one and redraws the labels and the height at once.
        w.cboUomID->setFocus();
        QTest::keyClick(w.cboUomID, Qt::Key_Down);
        EXPECT_EQ(w.lblHeight1->text(), "Meters");
        EXPECT_EQ(w.lblHeight2->text(), "Centimeters");
        // The height changes into metres and the centimetres left over. Five feet six inches are
        // 167.64 cm, which gives 1 and 67 with the fraction dropped.
        EXPECT_EQ(w.txtHeight1->text(), "1");
        EXPECT_EQ(w.txtHeight2->text(), "67");
        EXPECT_EQ(w.lblUomWeight1->text(), "Kg");
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    }).expectBox("Skipping the Configuration Wizard...", platform::Answer::Ok);
    profiles::StartWiz(-1);
    // The wizard was cancelled, yet the unit is stored: the choice is saved when it is made, not
    // by Finish.
    EXPECT_EQ(setting(platform::keys::UomID), "2");
    EXPECT_EQ(core::options().UomID, 2);
}

// Hostile numbers and texts in the four number boxes: each box keeps a usable number as typed
// and shows "0" for anything else (inches above 11 become 11, as for any entry); the stored
// profile and first weight hold exactly what the boxes show, never an empty or wrapped value. A
// starting weight of "0" is refused by Next (the table of its refusals is below): 170 typed over
// it is stored.
TEST_F(WizardTest, NumberBoxesKeepAUsableNumberAndStoreWhatTheyShow)
{
    struct Expected {
        const char* feet;
        const char* inches;
        const char* weight; // the goal's box and the starting weight's alike
    };
    // Only these inputs leave something other than "0" in a box. 99999 fits feet and weights but
    // is cut to 11 as inches.
    const QMap<QString, Expected> numbers = {
        {"99999", {"99999", "11", "99999"}},
        {"1e308", {"0", "11", "1e308"}}, // feet are whole numbers: 1e308 of them is none
    };
    const QString otherTables = testsupport::dumpDatabase(core::MainDB().path(), {"people", "weight_loss",
                                                                                    "nutrition_targets", "selected_nutrients"});
    const auto samples = [this] { return rows("SELECT * FROM people WHERE PersonID <> 1 ORDER BY PersonID;"); };
    const auto sampleRows = samples();
    for (const testsupport::HostileInput& input : testsupport::hostileNumbers() + testsupport::hostileTexts()) {
        SCOPED_TRACE(input.name);
        // An input that is not in the map is expected to show "0" in every box, and for those the
        // weight page needs a second attempt.
        const Expected expected = numbers.value(input.text, {"0", "0", "0"});
        const bool weightRefused = QLatin1String(expected.weight) == QLatin1String("0");
        tests::Responder responder;
        responder.expectWindow<frmWizard>([&](frmWizard& w) {
            clickNext(w);
            typeInto(w.txtHeight1, input.text);
            typeInto(w.txtHeight2, input.text);
            // Moves the focus out of the inches box, which makes it correct itself before its text
            // is compared.
            w.txtPersonName->setFocus();
            EXPECT_EQ(w.txtHeight1->text(), expected.feet);
            EXPECT_EQ(w.txtHeight2->text(), expected.inches);
            clickNext(w);
            typeInto(w.txtGoal, input.text);
            typeInto(w.txtStartingWeight, input.text);
            w.txtGoal->setFocus();
            EXPECT_EQ(w.txtGoal->text(), expected.weight);
            EXPECT_EQ(w.txtStartingWeight->text(), expected.weight);
            if (weightRefused) {
                // The refused Next leaves the "0" selected, so 170 replaces it. No selectAll is
                // needed here, and the page is then accepted.
                clickNext(w);
                testsupport::typeText(w.txtStartingWeight, "170");
            }
            while (w.cmdNext->text() != "&Finish")
                clickNext(w);
            clickNext(w);
        });
        // Queued only for inputs that end as "0". Otherwise the answer would be left waiting for a
        // box that never comes.
        if (weightRefused)
            responder.expectBox("Invalid Weight", platform::Answer::Ok);
        profiles::StartWiz(0);
        const auto person = rows("SELECT HeightFeet, HeightInches, Goal FROM people WHERE PersonID = 1;");
        ASSERT_EQ(person.size(), 1);
        EXPECT_EQ(person[0][0].toLongLong(), QString::fromLatin1(expected.feet).toLongLong());
        EXPECT_EQ(person[0][1].toDouble(), QString::fromLatin1(expected.inches).toDouble());
        EXPECT_EQ(person[0][2].toDouble(), QString::fromLatin1(expected.weight).toDouble());
        // Checked apart from the value, because a NULL read as a number is 0 as well and would
        // pass the comparison above.
        EXPECT_FALSE(person[0][2].isNull());
        const auto weight = rows("SELECT ThisWeight FROM weight_loss WHERE PersonID = 1;");
        ASSERT_EQ(weight.size(), 1);
        EXPECT_FALSE(weight[0][0].isNull()) << "a weight that is no number is stored as no weight";
        EXPECT_EQ(weight[0][0].toDouble(), weightRefused ? 170 : QString::fromLatin1(expected.weight).toDouble());
        EXPECT_EQ(samples(), sampleRows);
        // Clears the way for the next input, since mode 0 would not run with the profile still
        // there.
        exec("DELETE FROM people WHERE PersonID = 1;");
    }
    EXPECT_EQ(testsupport::dumpDatabase(core::MainDB().path(), {"people", "weight_loss", "nutrition_targets",
                                                                 "selected_nutrients"}),
              otherTables);
}

// A starting weight that the number correction leaves as "0" would be a first weigh-in of 0, and
// the next weigh-in's loss its whole weight: it is refused as the calendar refuses 0, by each way
// on from the weight page (Next in the first profile's run, Finish in an added profile's), and the
// user is back on the weight page with the box's "0" selected; nothing is written. 0.6 rounds to 1
// and is stored as typed.
TEST_F(WizardTest, AStartingWeightCorrectedTo0IsRefusedOnTheWeightPage)
{
    const QString positive = "The weight that you entered is invalid.  Please enter a positive value for your weight.";
    // Five ways to reach "0": zero itself, a tiny fraction, text, a half and a negative number.
    // 0.5 becomes 0 while 0.6 becomes 1, so the limit lies between the two.
    const char* refusedTexts[] = {"0", "0.004", "abc", "0.5", "-3"};
    // As the button's key does: pressed while the focus stays in the box, which is not yet corrected.
    const auto byItsKey = [](frmWizard& w) {
        // Makes sure that the box has not been left yet, so Next itself has to bring about the
        // correction before it judges the weight.
        ASSERT_TRUE(w.txtStartingWeight->hasFocus());
        w.cmdNext->click();
    };
    // The box passed by Next, then changed while its page is hidden (as a screen reader can) and
    // Finish pressed on the last page.
    const auto byAReaderThenFinish = [](frmWizard& w) {
        // The text under test is kept aside and 170 takes its place to get past the weight page.
        // It is put back on the last page, where only Finish can still catch it. The wizard then
        // has to return to the weight page to show the problem.
        const QString text = w.txtStartingWeight->text();
        w.txtStartingWeight->setText(QStringLiteral("170"));
        while (w.cmdNext->text() != "&Finish")
            clickNext(w);
        QAccessible::queryAccessibleInterface(w.txtStartingWeight)->setText(QAccessible::Value, text);
        clickNext(w);
    };
    // Set through a screen reader's text interface, the focus in another box, and pressed by the
    // reader's action.
    const auto byAReader = [](frmWizard& w) {
        // Read before the focus moves, because leaving the box would already turn a text such as
        // "abc" into "0".
        const QString text = w.txtStartingWeight->text();
        w.txtStartingDate->setFocus();
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(w.txtStartingWeight);
        // Uses replacing, deleting and inserting in turn, so each of the three editing calls a
        // reader can make has to reach the box. The box never gets the focus, so nothing corrects
        // the text before the button is pressed.
        box->editableTextInterface()->replaceText(0, box->textInterface()->characterCount(), QStringLiteral("170"));
        box->editableTextInterface()->deleteText(0, box->textInterface()->characterCount());
        box->editableTextInterface()->insertText(0, text);
        ASSERT_EQ(w.txtStartingWeight->text(), text);
        platform::runReaderAction(QAccessible::queryAccessibleInterface(w.cmdNext), QAccessibleActionInterface::pressAction());
        // Lets the events waiting after the reader's action run before the result is checked.
        QCoreApplication::processEvents();
    };
    // Has to be in place before a reader's action is sent to the wizard's buttons.
    platform::AccessibleButton::install();
    const struct {
        const char* name;
        bool addProfile;
        std::function<void(frmWizard&)> press;
    } doors[] = {
        {"first profile: Next", false, clickNext},
        {"first profile: Next by its key", false, byItsKey},
        {"first profile: Next by a reader", false, byAReader},
        {"added profile: Finish by a reader", true, byAReader},
        {"first profile: Finish on the last page", false, byAReaderThenFinish},
        {"added profile: Finish", true, clickNext},
        {"added profile: Finish by its key", true, byItsKey},
    };
    for (const auto& door : doors) {
        SCOPED_TRACE(door.name);
        // Each door starts without real profiles. Only the added-profile doors get Pat, who has to
        // exist before a further one can be added.
        exec("DELETE FROM people WHERE PersonID > 0;");
        if (door.addProfile)
            addSetUpProfile(1, "Pat");
        // Functions rather than values, because the same tables are read again after each refusal
        // and compared with the state from before the wizard.
        const auto people = [this] { return rows("SELECT * FROM people ORDER BY PersonID;"); };
        const auto weights = [this] { return rows("SELECT * FROM weight_loss ORDER BY PersonID, ThisDate;"); };
        const auto peopleBefore = people();
        const auto weightsBefore = weights();
        core::mainState().CurrentPersonID = QStringLiteral("1");
        core::mainState().WizardAddProfile = door.addProfile;
        tests::Responder responder;
        responder.expectWindow<frmWizard>([&](frmWizard& w) {
            // The first-profile run opens on the introduction, an added profile directly on the
            // profile page.
            if (!door.addProfile)
                clickNext(w);
            typeInto(w.txtPersonName, "Dana");
            clickNext(w);
            ASSERT_TRUE(w.Frame5->isVisible());
            for (const char* text : refusedTexts) {
                SCOPED_TRACE(text);
                typeInto(w.txtStartingWeight, text);
                // Exactly one box for each attempt, although both leaving the box and pressing the
                // button examine the weight.
                ASSERT_TRUE(toldOnce(responder, [&] { door.press(w); }, "Invalid Weight", positive));
                EXPECT_TRUE(w.Frame5->isVisible()) << "the weight page stays";
                EXPECT_EQ(w.lblDisclaimer1->isVisible(), !door.addProfile);
                // In an added profile's run the weight page is the last one, so the button keeps
                // reading Finish there. In the first run it has to read Next again, even after a
                // refusal on the last page.
                EXPECT_EQ(w.cmdNext->text(), door.addProfile ? "&Finish" : "&Next >");
                EXPECT_TRUE(w.cmdBack->isEnabled());
                EXPECT_EQ(w.txtStartingWeight->text(), "0");
                EXPECT_TRUE(hasFocusIn(w, w.txtStartingWeight));
                // With the "0" selected the user can type the right weight at once, as the script
                // does after the loop.
                EXPECT_EQ(w.txtStartingWeight->selectedText(), "0");
                EXPECT_EQ(people(), peopleBefore);
                EXPECT_EQ(weights(), weightsBefore);
            }
            testsupport::typeText(w.txtStartingWeight, "0.6"); // over the selection
            while (w.cmdNext->text() != "&Finish")
                clickNext(w);
            clickNext(w);
        });
        // One answer for each refused text, queued before the wizard starts. The later check for
        // pending ones shows that all were used.
        for (std::size_t i = 0; i < std::size(refusedTexts); ++i)
            responder.expectBox("Invalid Weight", platform::Answer::Ok);
        profiles::StartWiz(door.addProfile ? -1 : 0);
        core::mainState().WizardAddProfile = false;
        EXPECT_EQ(responder.pendingExpectations(), 0);
        // An added profile's number is known only from the wizard's state, while the first profile
        // is always 1.
        const int id = door.addProfile ? profiles::wizardState().NewProfileID.toInt() : 1;
        // The accepted weight is stored as 0.6. The rounding to 1 serves only to judge whether it
        // is positive.
        EXPECT_EQ(rows("SELECT ThisWeight, ThisLoss FROM weight_loss WHERE PersonID = ?;", {id}),
                  (QList<QVariantList>{{0.6, 0.0}}));
        EXPECT_EQ(errorLog(), "");
    }
}

// A date box given no day shows its default day again once it is left, and that day is stored.
TEST_F(WizardTest, DateBoxesPutTheirDefaultDayBackForATextThatNamesNoDay)
{
    for (const testsupport::HostileInput& input : testsupport::impossibleDates() + testsupport::hostileTexts()) {
        SCOPED_TRACE(input.name);
        tests::Responder responder;
        responder.expectWindow<frmWizard>([&](frmWizard& w) {
            clickNext(w);
            typeInto(w.txtBirthDate, input.text);
            // Typing here leaves the birth date box, which is when the default day comes back. The
            // starting date below is treated the same way by typing the weight.
            typeInto(w.txtHeight1, "5");
            EXPECT_EQ(w.txtBirthDate->text(), units::shortDate(Today.addYears(-30)));
            clickNext(w);
            typeInto(w.txtStartingDate, input.text);
            typeInto(w.txtStartingWeight, "170");
            EXPECT_EQ(w.txtStartingDate->text(), units::shortDate(Today));
            while (w.cmdNext->text() != "&Finish")
                clickNext(w);
            clickNext(w);
        });
        profiles::StartWiz(0);
        // The file holds the ISO form of the day, while the box shows the locale's short form.
        // Both have to name the same default day.
        EXPECT_EQ(scalar("SELECT BirthDate FROM people WHERE PersonID = 1;").toString(), units::isoDate(Today.addYears(-30)));
        EXPECT_EQ(scalar("SELECT ThisDate FROM weight_loss WHERE PersonID = 1;").toString(), units::isoDate(Today));
        // The next text needs a first start again, which profile 1 would prevent.
        exec("DELETE FROM people WHERE PersonID = 1;");
    }
}

// The nutrient page's targets read in the locale, as they show: a comma is the point where the
// locale writes one, a point is also taken, and a text that starts with a number keeps that start.
// Finish stores what each cell shows.
struct TargetCase {
    // One locale with its entries. The shown text and the stored number are given apart, as both
    // can differ from what was typed.
    const char* locale;
    QList<std::tuple<int, const char*, const char*, double>> targets; // nutrient, typed, shown, stored
};

// Each case runs as a test of its own with a new copy of the data file.
class WizardLocaleTest : public WizardTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(WizardLocaleTest, ATargetIsStoredAsItsCellShowsIt)
{
    // Set before the wizard opens, so that its defaults are written in the same locale as the
    // entries that follow.
    const testsupport::ScopedLocale inLocale{QLocale(QLatin1String(GetParam().locale))};
    tests::Responder responder;
    responder.expectWindow<frmWizard>([&](frmWizard& w) {
        fillProfileAndWeight(w);
        const platform::Recordset& rs = w.datNutrients->recordset();
        for (const auto& [nutrient, typed, shown, stored] : GetParam().targets) {
            const int row = tickedRowOf(w, nutrient);
            typeTarget(w, row, QString::fromUtf8(typed));
            // Moving to the next row commits the cell, after which the recordset holds the text
            // the cell shows.
            QTest::keyClick(w.grdNutrients->cellEditor(), Qt::Key_Down);
            EXPECT_EQ(rs.valueAt(row, rs.fieldIndex(QStringLiteral("Amount"))).toString(), QString::fromUtf8(shown))
                << typed;
        }
        while (w.cmdNext->text() != "&Finish")
            clickNext(w);
        clickNext(w);
    });
    profiles::StartWiz(0);
    for (const auto& [nutrient, typed, shown, stored] : GetParam().targets) {
        // The column that stores a nutrient's target is looked up by its number. The stored values
        // have exact binary forms, so they are compared without a tolerance.
        const QString column = QLatin1String(journal::nutrientColumn(nutrient)->fieldName);
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM nutrition_targets WHERE TargetID = "
                                        "(SELECT NutTargetID FROM people WHERE PersonID = 1);")
                             .arg(column))
                      .toDouble(),
                  stored)
            << typed;
    }
    EXPECT_EQ(errorLog(), "");
}

// In German "1.234,5" is 1234.5, and "2.5" is still read as two and a half. In English the comma
// does not serve as a decimal point, so "2,5" keeps only its start and is stored as 2. The unit
// after "12,5 g" or "12.5 g" is dropped in both.
INSTANTIATE_TEST_SUITE_P(Locales, WizardLocaleTest, ::testing::Values(
    TargetCase{"de_DE", {{8, "2,5", "2,5", 2.5}, {3, "1.234,5", "1.234,5", 1234.5}, {6, "2.5", "2.5", 2.5},
                         {5, "12,5 g", "12,5", 12.5}}},
    TargetCase{"en_US", {{8, "2.5", "2.5", 2.5}, {3, "1,234.5", "1,234.5", 1234.5}, {6, "2,5", "2", 2},
                         {5, "12.5 g", "12.5", 12.5}}}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.locale); });

// The Finish is one unit across the data file and the settings file: cut at any step of either
// file's write, the next start finds the profile and its most important nutrient both, or neither.
struct FinishCut {
    // Names the moment of the cut: the step and which occurrence of it counts. The last field
    // tells whether the next start should find the new profile and nutrient or the old state.
    const char* name;
    platform::StorePause::Step step;
    int count;
    bool saved;
};

class WizardFinishCutTest : public WizardTest, public ::testing::WithParamInterface<FinishCut> {};

TEST_P(WizardFinishCutTest, TheNextStartFindsTheProfileAndItsNutrientBothOrNeither)
{
    const char* nutrientKey = "Software/Norvale Software/Trimlog/2.0/NutrientID";
    // The old value is 3 and the wizard will save 1, so the two outcomes can be told apart in the
    // settings file.
    ASSERT_TRUE(platform::Settings::write(platform::keys::ProgramKey, platform::keys::NutrientID, "3"));
    std::optional<testsupport::CrashCopy> crash;
    tests::Responder responder;
    responder.expectWindow<frmWizard>([&](frmWizard& w) {
        fillProfileAndWeight(w);
        EXPECT_EQ(w.cboNutrientID->currentData().toInt(), 1);
        while (w.cmdNext->text() != "&Finish")
            clickNext(w);
        // Armed right before Finish, so the writes of the earlier pages are not counted as steps
        // of the save.
        crash.emplace(core::mainDbFile(), GetParam().step, GetParam().count);
        clickNext(w);
    });
    profiles::StartWiz(0);
    ASSERT_TRUE(crash && crash->taken());
    // The copy is taken while the save runs on undisturbed, so the real files end up with the new
    // value in every case, whatever the copy shows.
    EXPECT_EQ(setting(platform::keys::NutrientID), "1") << "the save itself goes on";

    const QString dataDir = platform::Paths::dataDir();
    // The recovery works on the data folder, so it is pointed at the copy and put back straight
    // afterwards. The test's own files must not be the ones repaired.
    platform::Paths::setDataDir(crash->folder());
    core::FinishInterruptedSave();
    platform::Paths::setDataDir(dataDir);
    platform::Database db;
    ASSERT_TRUE(db.open(crash->path()).ok());
    const QString ini = QDir(crash->folder()).filePath(QStringLiteral("trimlog.ini"));
    // The goal is asked for as well, so that a bare row for profile 1 does not count as a saved
    // profile.
    const int profiles = db.scalar("SELECT count(*) FROM people WHERE PersonID = 1 AND Goal IS NOT NULL").toInt();
    const QString nutrient = QSettings(ini, QSettings::IniFormat).value(QLatin1String(nutrientKey)).toString();
    EXPECT_EQ(profiles, GetParam().saved ? 1 : 0) << crash->step().toStdString();
    EXPECT_EQ(nutrient, GetParam().saved ? "1" : "3") << crash->step().toStdString();
    // Once the recovery is done, no pending settings may remain, or a later start would find them
    // again.
    EXPECT_FALSE(QFile::exists(ini + QStringLiteral(".pending")));
}

// The data file's commit decides. A cut at the second weight write, at the settings copy or at the
// commit itself leaves the old state. After the commit only the settings are still to be put in
// place, and the next start completes that.
INSTANTIATE_TEST_SUITE_P(Steps, WizardFinishCutTest, ::testing::Values(
    FinishCut{"TheWeightRow", platform::StorePause::Step::Write, 2, false},
    FinishCut{"TheSettingsCopy", platform::StorePause::Step::Settings, 1, false},
    FinishCut{"TheDataFilesCommit", platform::StorePause::Step::Commit, 1, false},
    FinishCut{"TheSettingsPutInPlace", platform::StorePause::Step::Settings, 2, true}),
    [](const ::testing::TestParamInfo<FinishCut>& info) { return std::string(info.param.name); });

TEST(WizardTargetSets, DescriptionsFollowTheSetNumber)
{
    // The number shown is one less than the set's own: 3 gives 2 and 10 gives 9. Sets 2 and 31 get
    // the plain name without a number.
    EXPECT_EQ(profiles::targetSetDescription(2), "My Targets");
    EXPECT_EQ(profiles::targetSetDescription(3), "My Targets 2");
    EXPECT_EQ(profiles::targetSetDescription(10), "My Targets 9");
    EXPECT_EQ(profiles::targetSetDescription(31), "My Targets");
}

// A colour scheme chosen by the arrow keys, Space or a screen reader's toggle is chosen as by a
// click (the mouse's release alone chose it once).
TEST_F(WizardTest, AColourSchemeIsChosenByTheKeysAndAReaderAsByAClick)
{
    platform::AccessibleButton::install();
    // The window is used directly, without StartWiz, since only the effect of the buttons on
    // mainState is looked at and nothing is saved.
    frmWizard w;
    w.show();
    w.activateWindow();
    // Key presses and focus changes depend on an active window, so the test waits for it before it
    // sends any.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.optBackColor[2]->parentWidget()->show(); // the page even where the screen has too few colours for it
    ASSERT_TRUE(w.optBackColor[2]->isVisible());
    w.optBackColor[2]->setFocus();
    // In a group of radio buttons an arrow key moves both the focus and the choice. No mouse is
    // involved, so the colour has to follow from the button being chosen.
    QTest::keyClick(w.optBackColor[2], Qt::Key_Down);
    EXPECT_TRUE(w.optBackColor[3]->isChecked());
    EXPECT_EQ(core::mainState().BackColor, 16769248) << "Incredible Indigo by the arrow key";
    // Goes from button 3 to 2 and on to 1. Each key is sent to the button that is chosen at that
    // moment.
    QTest::keyClick(w.optBackColor[3], Qt::Key_Up);
    QTest::keyClick(w.optBackColor[2], Qt::Key_Up);
    EXPECT_EQ(core::mainState().BackColor, 14745568) << "Gorgeous Green";
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(w.optBackColor[4]);
    platform::runReaderAction(reader, QAccessibleActionInterface::toggleAction());
    // The reader's toggle may take effect only once waiting events have run, so they are handled
    // before the colour is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(core::mainState().BackColor, 13680895) << "Confident Crimson by the reader's toggle";
    w.hide();
}

// The weight page's defaults, worked out from the height, are written in the locale and read back as
// the same value (whole numbers: the same text in both). Each row is printed for the locale table.
class WizardDefaults : public WizardTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WizardDefaults, AreWrittenInTheLocaleAndReadBackAsTheSameValue)
{
    // In force while the wizard writes its defaults and while they are read back below. With two
    // locales a mismatch between writing and reading would show.
    const testsupport::ScopedLocale inLocale{QLocale(QLatin1String(GetParam()))};
    QString goalText;
    QString startText;
    tests::Responder responder;
    responder.expectWindow<frmWizard>([&](frmWizard& w) {
        clickNext(w);
        typeInto(w.txtPersonName, "Dana");
        clickNext(w);
        ASSERT_TRUE(w.Frame5->isVisible());
        // Read as soon as the page appears, before the focus enters a box, so they are the
        // wizard's own texts and not corrected ones.
        goalText = w.txtGoal->text();
        startText = w.txtStartingWeight->text();
        while (w.cmdNext->text() != "&Finish")
            clickNext(w);
        clickNext(w);
    });
    profiles::StartWiz(0);
    // The same calculation made apart from the window: the weight for a body mass index of 22 at 5
    // feet 6 inches. The starting weight is expected to be 20 above that goal.
    const int goal = core::WeightForBMI(22, 5, 6);
    const std::pair<const char*, std::pair<QString, double>> rows[] = {
        {"Wizard: goal box (default)", {goalText, double(goal)}},
        {"Wizard: starting weight box (default)", {startText, double(goal + 20)}},
    };
    for (const auto& [door, shown] : rows) {
        SCOPED_TRACE(door);
        EXPECT_EQ(shown.first, units::formatGeneral(shown.second));
        const std::optional<double> back = units::parseNumber(shown.first);
        // A text that cannot be read gives an empty optional, which never equals the expected
        // number, so a failed reading fails the test too.
        EXPECT_EQ(back, std::optional<double>(shown.second));
        std::cout << "LOCALE-TABLE | " << door << " | " << shown.second << " | " << GetParam() << " | "
                  << shown.first.toStdString() << " | " << (back ? QString::number(*back).toStdString() : "none") << "\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, WizardDefaults, ::testing::Values("en_US", "de_DE"));

} // namespace
} // namespace testprofiles
