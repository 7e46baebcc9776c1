/*
 * Drives frmNutTargets against the data file and checks that three places agree: the rows of
 * nutrition_targets, the profile's NutTargetID in people, and core::mainState().NutTargetID. The
 * window opens on the set named in the main state, so the tests set that before they build it.
 * Typed values stay in the boxes until the set is left, by choosing another, by New or by closing;
 * only then are they written to the row of the set that was shown. The later tests make that write
 * fail, delete the set or point at one that is missing.
 */
#include "CatalogueFixture.h"

#include "catalogue/TargetSets.h"
#include "catalogue/frmNutTargets.h"
#include "core/PendingHooks.h"
#include "platform/DataSource.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using catalogue::frmNutTargets;
using platform::Answer;

namespace {

// Profile 1 follows set 13 (Males 25-50) when the window opens.
class NutTargetsTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        exec("INSERT INTO people (PersonID, PersonName, NutTargetID) VALUES (1, 'Alex', 13)");
        // The window takes its opening set from here and not from the people row, so a test that
        // wants another set must change this value before it constructs the window.
        core::mainState().NutTargetID = 13;
    }
    void TearDown() override
    {
        // installNewSet leaves a lambda holding this fixture's pointer in the shared hooks, so it
        // has to be dropped before the fixture is gone.
        core::resetPendingHooks();
        CatalogueTest::TearDown();
    }

    QVariant target(int targetId, const QString& column)
    {
        // A bound parameter can stand for a value but not for a column name, so the column is put
        // into the text and only the id is bound.
        return value(QStringLiteral("SELECT %1 FROM nutrition_targets WHERE TargetID = ?").arg(column), {targetId});
    }
    // Reads the stored choice, which can differ from the main state while a window is open.
    QVariant profileSet() { return value("SELECT NutTargetID FROM people WHERE PersonID = 1"); }

    // What the add dialog's target-set form does on OK: a new set by the window's binding, which
    // the profile then follows.
    void installNewSet(int newId, bool confirmed)
    {
        core::pendingHooks().AddRec = [this, newId, confirmed](QWidget* window, const QString& binding) {
            ASSERT_EQ(binding, "datNutritionTargets");
            if (!confirmed)
                return;
            exec("INSERT INTO nutrition_targets (TargetID, TargetDesc, Calories, Fat) VALUES (?, 'Mine', 1500, 40)",
                 {newId});
            core::mainState().NutTargetID = newId;
            // findChild matches by object name, so the binding handed to the hook must also be the
            // name of a DataSource inside the window. The refresh comes after the insert so that
            // the new row can be read.
            auto* source = window->findChild<platform::DataSource*>(binding);
            ASSERT_NE(source, nullptr);
            source->refresh();
        };
    }
};

} // namespace

TEST_F(NutTargetsTest, OpensOnTheProfilesSetWithItsValues)
{
    frmNutTargets w;
    showWindow(w);
    EXPECT_EQ(w.windowTitle(), "Daily Nutritional Targets");
    EXPECT_EQ(w.pnlNutTargetID->text(), "Selected Target for Alex:");
    EXPECT_EQ(w.cboNutTargetID->text(), "Males 25-50");
    EXPECT_EQ(w.shownTargetID(), 13);
    // The index of a box is the number of its nutrient. The tests below tie 1 to Calories, 3 to
    // Fat, 4 to SatFat, 6 to MonoFat, 25 to CalFromFatPct and 29 to Custom2.
    EXPECT_EQ(w.txtTarget[1]->text(), "2600");
    EXPECT_EQ(w.txtTarget[5]->text(), "18.6") << "Poly Fat, shown plainly";
    EXPECT_EQ(w.txtTarget[6]->text(), "") << "no Mono Fat target";
    EXPECT_EQ(w.lblTarget[14]->text(), "Vitamin A (IU):");
    EXPECT_EQ(w.txtTarget[34]->objectName(), "txtTarget(34)");
    EXPECT_FALSE(w.cmdDeleteTarget->isEnabled()) << "a built-in set";
    EXPECT_TRUE(w.txtTarget[1]->isEnabled());
}

TEST_F(NutTargetsTest, TheReferenceSetIsNeverListedAndSetsComeInIdOrder)
{
    frmNutTargets w;
    platform::DropDown& list = w.cboNutTargetID->list();
    // A negative row means the value is not in the list. The table starts with 12 sets; without
    // set 1 there are 11, on rows 0 to 10, which is why set 30 is found on row 10.
    EXPECT_LT(list.rowOfValue(1), 0);
    EXPECT_EQ(list.rowCount(), 11);
    EXPECT_EQ(list.rowOfValue(10), 0);
    EXPECT_EQ(list.rowOfValue(30), 10);
}

TEST_F(NutTargetsTest, OnlyTheSetsOfTheUserCanBeDeleted)
{
    // The pairs 14 and 15, and 30 and 31, sit on either side of an edge between built-in ids and
    // ids a user's set can have.
    const struct { int id; bool deletable; } cases[] = {
        {10, false}, {14, false}, {20, false}, {24, false}, {25, false}, {30, false}, {2, true}, {15, true}, {31, true}};
    for (const auto& c : cases)
        EXPECT_EQ(!catalogue::isProtectedTargetSet(c.id), c.deletable) << c.id;
}

TEST_F(NutTargetsTest, ChoosingAnotherSetStoresTheTypedValuesInTheFormerSet)
{
    // Gives a column without a box a known value, so a store that overwrote the whole row would
    // show as a lost 2.
    exec("UPDATE nutrition_targets SET TransFat = 2 WHERE TargetID = 13");
    frmNutTargets w;
    showWindow(w);
    typeInto(w.txtTarget[1], "2500");
    typeInto(w.txtTarget[3], "N");
    EXPECT_EQ(w.txtTarget[3]->text(), "") << "N is cleaned away on leaving";
    typeInto(w.txtTarget[4], "-3");
    EXPECT_EQ(w.txtTarget[4]->text(), "") << "a negative number too";
    typeInto(w.txtTarget[6], "12.5");
    // An emptied box is stored as NULL, not as 0, so "no target" stays distinct from a target of
    // zero.
    typeInto(w.txtTarget[25], "");
    // The pick first writes the boxes to set 13 and then loads set 22 into them; in the reverse
    // order set 13 would receive the values of set 22.
    pick(*w.cboNutTargetID, 22);
    EXPECT_EQ(target(13, "Calories").toInt(), 2500);
    EXPECT_TRUE(target(13, "Fat").isNull());
    EXPECT_TRUE(target(13, "SatFat").isNull());
    EXPECT_DOUBLE_EQ(target(13, "MonoFat").toDouble(), 12.5);
    EXPECT_TRUE(target(13, "CalFromFatPct").isNull());
    EXPECT_DOUBLE_EQ(target(13, "TransFat").toDouble(), 2) << "no box for trans fat";
    EXPECT_EQ(w.shownTargetID(), 22);
    EXPECT_EQ(w.txtTarget[1]->text(), "2200");
    EXPECT_EQ(core::mainState().NutTargetID, 22);
}

TEST_F(NutTargetsTest, CloseStoresTheValuesAndTheProfilesSetAndReloadsTheTargets)
{
    // Cleared first, so the 1900 expected at the end can only come from the reload that closing
    // brings.
    journal::nutrientModel().NutrientTargets.fill(0);
    {
        frmNutTargets w;
        showWindow(w);
        pick(*w.cboNutTargetID, 30);
        typeInto(w.txtTarget[1], "1900");
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(target(30, "Calories").toInt(), 1900);
    EXPECT_EQ(profileSet().toInt(), 30);
    EXPECT_DOUBLE_EQ(journal::nutrientModel().NutrientTargets[1], 1900);
}

TEST_F(NutTargetsTest, TheCloseBoxStoresTheValuesAndTheChoice)
{
    {
        frmNutTargets w;
        showWindow(w);
        pick(*w.cboNutTargetID, 20);
        typeInto(w.txtTarget[1], "1234");
        w.close();
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(target(20, "Calories").toInt(), 1234);
    EXPECT_EQ(profileSet().toInt(), 20);
}

// A percentage past what its column holds is refused as its box is left, and by every way out of
// the set: nothing of the set is stored, the value stays in its box with the focus.
TEST_F(NutTargetsTest, APercentagePast255IsRefusedByEveryWayOut)
{
    exec("INSERT INTO nutrition_targets (TargetID, TargetDesc, Calories) VALUES (2, 'Mine', 2000)");
    const QString refusal = "\"% Cal from Fat\" must be a number from 0 to 255.";
    // Each entry is one way of leaving the box or the set while 300 is still in the percentage
    // box: Tab, Enter, a click elsewhere, another set, OK, the close box and Escape.
    const std::function<void(frmNutTargets&)> leaves[] = {
        [](frmNutTargets& w) { QTest::keyClick(w.txtTarget[25], Qt::Key_Tab); },
        [](frmNutTargets& w) { QTest::keyClick(w.txtTarget[25], Qt::Key_Return); },
        [](frmNutTargets& w) { QTest::mouseClick(w.txtTarget[3], Qt::LeftButton); },
        [](frmNutTargets& w) { pick(*w.cboNutTargetID, 22); },
        [](frmNutTargets& w) { QTest::mouseClick(w.cmdOK, Qt::LeftButton); },
        [](frmNutTargets& w) { w.close(); },
        [](frmNutTargets& w) { QTest::keyClick(&w, Qt::Key_Escape); },
    };
    for (std::size_t k = 0; k < std::size(leaves); ++k) {
        SCOPED_TRACE(k);
        // Every round starts from the same state: no refused attempt writes to set 2, so its row
        // still holds 2000 calories for the next one.
        core::mainState().NutTargetID = 2;
        frmNutTargets w;
        showWindow(w);
        tests::Responder responder;
        responder.expectBox("Invalid Entry", Answer::Ok);
        // A valid change made beside the bad one shows that the refusal holds back the whole set,
        // not just the percentage.
        typeInto(w.txtTarget[1], "1999");
        w.txtTarget[25]->setFocus(Qt::TabFocusReason);
        // typeText leaves the focus in the box, whereas typeInto would leave it and bring the
        // refusal before the way out under test has run.
        testsupport::typeText(w.txtTarget[25], "300");
        leaves[k](w);
        // Enter queues its Tab, and the left box is checked once the focus has moved
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        // Exactly one box: a way out that both leaves the field and closes the window must not
        // tell the refusal twice.
        ASSERT_EQ(responder.records().size(), 1u);
        EXPECT_EQ(responder.records().at(0).text, refusal);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.shownTargetID(), 2);
        EXPECT_EQ(w.cboNutTargetID->value().toInt(), 2);
        EXPECT_EQ(w.txtTarget[25]->text(), "300");
        EXPECT_EQ(w.txtTarget[1]->text(), "1999");
        EXPECT_EQ(w.focusWidget(), w.txtTarget[25]);
        EXPECT_EQ(target(2, "Calories").toInt(), 2000);
        EXPECT_TRUE(target(2, "CalFromFatPct").isNull());
    }
    // corrected, the percentage is stored with the rest
    {
        frmNutTargets w;
        showWindow(w);
        typeInto(w.txtTarget[1], "1999");
        typeInto(w.txtTarget[25], "30");
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(target(2, "Calories").toInt(), 1999);
    EXPECT_EQ(target(2, "CalFromFatPct").toInt(), 30);
    // The limit is inclusive, 255 passing and 256 not, and it belongs to the percentage boxes: the
    // calories box takes 300000.
    EXPECT_EQ(catalogue::targetBoxRefusal(26, "255"), "");
    EXPECT_EQ(catalogue::targetBoxRefusal(27, "256"), "\"% Cal from Protein\" must be a number from 0 to 255.");
    EXPECT_EQ(catalogue::targetBoxRefusal(1, "300000"), "");
}

// A write the data file refuses is told and keeps the window and what was typed; the close asks
// what to do (Stay here), and the next close stores once the cause is gone.
TEST_F(NutTargetsTest, AFailedStoreIsToldAndKeepsTheValues)
{
    exec("INSERT INTO nutrition_targets (TargetID, TargetDesc, Calories) VALUES (2, 'Mine', 2000)");
    // Makes each UPDATE of a target row fail while reads and writes to other tables still work.
    // Its message is a marker word, looked for below to show that database text does not reach the
    // user.
    exec("CREATE TRIGGER refuse_targets BEFORE UPDATE ON nutrition_targets BEGIN SELECT RAISE(ABORT, 'refused'); END");
    core::mainState().NutTargetID = 2;
    frmNutTargets w;
    showWindow(w);
    tests::Responder responder;
    // The answers are used in order: the pick brings the first box, and the OK click brings the
    // second, where Cancel keeps the window open.
    responder.expectBox("Error Saving Data", Answer::Ok).expectBox("Not Saved", Answer::Cancel);
    typeInto(w.txtTarget[1], "1999");
    pick(*w.cboNutTargetID, 22);
    EXPECT_EQ(w.shownTargetID(), 2);
    EXPECT_EQ(w.cboNutTargetID->value().toInt(), 2);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible()) << "Stay";
    EXPECT_EQ(w.txtTarget[1]->text(), "1999");
    ASSERT_EQ(responder.records().size(), 2u);
    for (const tests::ModalRecord& box : responder.records()) {
        EXPECT_TRUE(box.text.contains("The data file does not accept one of the values.")) << qPrintable(box.text);
        EXPECT_FALSE(box.text.contains("refused")) << "never the data file's own words";
    }
    EXPECT_TRUE(responder.records().at(1).text.startsWith(
        "The targets and the set chosen for Alex could not be saved, so Daily Nutritional Targets did not close."));
    EXPECT_EQ(target(2, "Calories").toInt(), 2000);
    exec("DROP TRIGGER refuse_targets");
    // Nothing is typed again: the 1999 stored now is the value the window kept through both
    // failures.
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible()) << "stored once the cause is gone";
    EXPECT_EQ(target(2, "Calories").toInt(), 1999);
    EXPECT_EQ(profileSet().toInt(), 2);
}

// Close Without Saving closes with the stored set and values; nothing else is dropped.
TEST_F(NutTargetsTest, ClosingWithoutWhatCannotBeStoredKeepsTheStoredSet)
{
    exec("INSERT INTO nutrition_targets (TargetID, TargetDesc, Calories) VALUES (2, 'Mine', 2000)");
    exec("UPDATE people SET NutTargetID = 13 WHERE PersonID = 1");
    // The main state names set 2 while the profile's row still says 13, as after a choice that has
    // not been stored yet.
    core::mainState().NutTargetID = 2;
    frmNutTargets w;
    showWindow(w);
    typeInto(w.txtTarget[1], "1999");
    exec("CREATE TRIGGER refuse_targets BEFORE UPDATE ON nutrition_targets BEGIN SELECT RAISE(ABORT, 'refused'); END");
    tests::Responder responder;
    responder.expectBox("Not Saved", Answer::Discard);
    w.reject();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(target(2, "Calories").toInt(), 2000);
    EXPECT_EQ(profileSet().toInt(), 13) << "the profile keeps the set it had";
    // Discarding also takes the main state back from 2 to the stored 13, so the rest of the
    // program does not go on with a set the profile does not follow.
    EXPECT_EQ(core::mainState().NutTargetID, 13);
}

TEST_F(NutTargetsTest, DeletingAUsersSetLeavesNoSetChosen)
{
    exec("INSERT INTO nutrition_targets (TargetID, TargetDesc, Calories) VALUES (2, 'Mine', 1500)");
    exec("UPDATE people SET NutTargetID = 2 WHERE PersonID = 1");
    // Another profile following the same set, and one following another set.
    exec("INSERT INTO people (PersonID, PersonName, NutTargetID) VALUES (2, 'Bo', 2), (3, 'Cy', 13)");
    core::mainState().NutTargetID = 2;
    {
        tests::Responder responder;
        // The first click is answered No and the second Yes, so one window shows both outcomes.
        responder.expectBox("Delete Targets?", Answer::No).expectBox("Delete Targets?", Answer::Yes);
        frmNutTargets w;
        showWindow(w);
        ASSERT_TRUE(w.cmdDeleteTarget->isEnabled());
        QTest::mouseClick(w.cmdDeleteTarget, Qt::LeftButton);
        EXPECT_EQ(target(2, "TargetDesc").toString(), "Mine") << "No keeps the set";
        // Leaves an unsaved value in the boxes when the set is deleted; the row must be gone
        // afterwards, not written back with 1600.
        typeInto(w.txtTarget[1], "1600");
        QTest::mouseClick(w.cmdDeleteTarget, Qt::LeftButton);
        EXPECT_EQ(responder.records().at(1).text, "Are you sure that you want to delete the current set of Target values?");
        EXPECT_EQ(responder.records().at(1).icon, platform::Icon::Question);
        EXPECT_EQ(value("SELECT count(*) FROM nutrition_targets WHERE TargetID = 2").toInt(), 0);
        // 0 stands for no set. Every profile that followed the deleted set is moved to it, not
        // just the open one, while profile 3 keeps 13.
        EXPECT_EQ(value("SELECT NutTargetID FROM people WHERE PersonID = 2").toInt(), 0) << "a follower of the set";
        EXPECT_EQ(value("SELECT NutTargetID FROM people WHERE PersonID = 3").toInt(), 13);
        EXPECT_EQ(w.shownTargetID(), 0);
        EXPECT_EQ(w.cboNutTargetID->text(), "");
        EXPECT_FALSE(w.txtTarget[1]->isEnabled());
        EXPECT_FALSE(w.cmdDeleteTarget->isEnabled());
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    }
    EXPECT_EQ(profileSet().toInt(), 0);
    EXPECT_EQ(value("SELECT count(*) FROM nutrition_targets WHERE TargetID = 1").toInt(), 1);
    // With no set chosen, the targets reloaded on closing hold -1, which keeps a missing target
    // apart from a target of 0.
    EXPECT_DOUBLE_EQ(journal::nutrientModel().NutrientTargets[1], -1);
    EXPECT_DOUBLE_EQ(journal::nutrientModel().NutrientTargets[3], -1);
}

TEST_F(NutTargetsTest, NewShowsTheNewSetAndStoresThePreviousValuesInTheirOwnSet)
{
    installNewSet(2, true);
    frmNutTargets w;
    showWindow(w);
    typeInto(w.txtTarget[1], "2700");
    QTest::mouseClick(w.cmdNewTarget, Qt::LeftButton);
    // The hook has already moved the main state to set 2 when the click returns, yet 2700 belongs
    // to set 13, the one shown while it was typed.
    EXPECT_EQ(target(13, "Calories").toInt(), 2700);
    EXPECT_EQ(w.shownTargetID(), 2);
    EXPECT_EQ(w.cboNutTargetID->text(), "Mine");
    EXPECT_EQ(w.txtTarget[1]->text(), "1500");
    EXPECT_EQ(w.txtTarget[3]->text(), "40");
    EXPECT_EQ(target(2, "Calories").toInt(), 1500) << "the new set keeps its own values";
    EXPECT_TRUE(w.cmdDeleteTarget->isEnabled());
}

TEST_F(NutTargetsTest, NewCancelledKeepsTheSameSetAndStoresItsValues)
{
    installNewSet(2, false);
    frmNutTargets w;
    showWindow(w);
    typeInto(w.txtTarget[1], "2700");
    QTest::mouseClick(w.cmdNewTarget, Qt::LeftButton);
    EXPECT_EQ(w.shownTargetID(), 13);
    EXPECT_EQ(w.txtTarget[1]->text(), "2700");
    EXPECT_EQ(target(13, "Calories").toInt(), 2700);
    // The 12 sets the table started with, so cancelling has added no row.
    EXPECT_EQ(value("SELECT count(*) FROM nutrition_targets").toInt(), 12);
}

TEST_F(NutTargetsTest, ASelectedCustomValueGetsItsRowUnderTheUsersTitle)
{
    exec("UPDATE selected_nutrients SET NutrientID3 = 29, NutDescription3 = 'Points' WHERE PersonID = 1");
    // The selection is read into the model before the window is built, because the window takes
    // its custom rows and their titles from it.
    ASSERT_TRUE(journal::FillSelectedNutrientsArray());
    frmNutTargets w;
    showWindow(w);
    EXPECT_TRUE(w.txtTarget[29]->isVisible());
    EXPECT_TRUE(w.pnlAddRec7[29]->isVisible());
    EXPECT_EQ(w.lblTarget[29]->text(), "Points:");
    // Only the selected custom nutrient gets a row; its neighbours 28 and 30 stay hidden.
    EXPECT_FALSE(w.txtTarget[28]->isVisible());
    EXPECT_FALSE(w.lblTarget[30]->isVisible());
    typeInto(w.txtTarget[29], "24");
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(target(13, "Custom2").toDouble(), 24);
}

TEST_F(NutTargetsTest, ASetThatNoLongerExistsIsTreatedAsNoSet)
{
    // No row of nutrition_targets has id 7, so both the profile and the main state point at
    // nothing.
    exec("UPDATE people SET NutTargetID = 7 WHERE PersonID = 1");
    core::mainState().NutTargetID = 7;
    frmNutTargets w;
    showWindow(w);
    EXPECT_EQ(w.shownTargetID(), 0);
    EXPECT_FALSE(w.txtTarget[1]->isEnabled());
    EXPECT_FALSE(w.cmdDeleteTarget->isEnabled());
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    // Closing with no set shown must not write the disabled boxes into the reference set, whose
    // calories stay at 2000.
    EXPECT_EQ(value("SELECT Calories FROM nutrition_targets WHERE TargetID = 1").toInt(), 2000);
}
