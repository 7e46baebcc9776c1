/*
 * Drives the Profiles menu as a user would: it fills the people table, rebuilds the menu, triggers
 * its entries and reads back the visible captions, the check marks and the current profile.
 * LoadProfileList copies the real profiles into mainState, and LoadProfilesMenu then lays them
 * out, so the two are called in that order. The profile data, mainState and the pendingHooks are
 * shared, and the hooks stand in for the windows a choice would open. Entries are addressed by
 * position: with three real profiles, 0 to 2 are profiles, 3 a separator, 4 and 5 the samples, 6 a
 * separator, 7 Create and 8 Edit.
 */
#include <gtest/gtest.h>

#include "ProfilesFixture.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "platform/Modal.h"
#include "profiles/ProfileList.h"
#include "profiles/ProfilesMenu.h"
#include "profiles/frmPassword.h"
#include "support/Responder.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using core::mainState;
using core::pendingHooks;
using profiles::LoadProfileList;
using profiles::LoadProfilesMenu;
using tests::ModalRecord;
using tests::Responder;

namespace {

// Starts each test with three real profiles and Bob as the current one. The hooks either write to
// calls or return a fixed name, so no working window is needed to follow a switch of profile.
class ProfilesMenuTest : public testprofiles::ProfilesTest {
protected:
    void SetUp() override
    {
        // The base step opens the database and puts the hooks back at their defaults, so it has to
        // come before the hooks and profiles set here.
        ProfilesTest::SetUp();
        profiles::setProfilesMenu(&mnuProfiles);
        pendingHooks().TakeDownWorkingWindow = [] { return QStringLiteral("frmData"); };
        pendingHooks().ShowWorkingWindow = [this](const QString&) { calls << "ShowWorkingWindow"; };
        // The rows go in with ids 7, 5, 6, and one name starts in lower case. A list by name that
        // ignores letter case gives alice, Bob, Carol; a plain character order would put alice
        // last.
        addProfile(7, "Carol");
        addProfile(5, "alice");
        addProfile(6, "Bob");
        mainState().CurrentPersonID = "6";
    }

    // A failed ASSERT leaves only this helper, not the test that called it, and the menu then
    // keeps its former layout.
    void build()
    {
        ASSERT_TRUE(LoadProfileList());
        LoadProfilesMenu();
    }
    // Hidden entries are included, so an index here is a position in the whole menu and not in
    // what captions() returns. The cast is needed because mnuProfileNames takes a pointer to a
    // menu that is not const.
    QList<QAction*> elements() const { return profiles::mnuProfileNames(const_cast<QMenu*>(&mnuProfiles)); }
    QStringList captions() const
    {
        QStringList texts;
        for (const QAction* action : elements())
            if (action->isVisible())
                texts << (action->isSeparator() ? "-" : action->text());
        return texts;
    }
    // Gives positions rather than a single index, so a mark left behind on a second entry shows up
    // as an extra number.
    QList<int> checkedElements() const
    {
        QList<int> checked;
        for (int i = 0; i < elements().size(); ++i)
            if (elements()[i]->isChecked())
                checked << i;
        return checked;
    }
    void choose(int index) { elements().at(index)->trigger(); }

    // The menu is registered by address in SetUp, and each test has its own fixture object, so the
    // registration has to be made anew for each test.
    QMenu mnuProfiles;
    QStringList calls;
};

} // namespace

TEST_F(ProfilesMenuTest, ListsRealProfilesByNameThenSamplesAndCommands)
{
    build();
    // The two sample profiles are listed in the menu but are not counted here.
    EXPECT_EQ(mainState().ProfileCount, 3);
    EXPECT_EQ(captions(), (QStringList{"alice", "Bob", "Carol", "-", "Sample Profile 1", "Sample Profile 2", "-",
                                       "&Create a New Profile...", "&Edit Profiles..."}));
    ASSERT_EQ(elements().size(), 9);
    EXPECT_TRUE(elements()[3]->isSeparator());
    EXPECT_TRUE(elements()[6]->isSeparator());
    EXPECT_EQ(checkedElements(), QList<int>{1});
    for (const QAction* action : elements())
        EXPECT_EQ(action->objectName(), "mnuProfileNames");
    // The menu holds nothing besides these entries, in the same order.
    EXPECT_EQ(mnuProfiles.actions(), elements());
}

// With Carol gone the layout needs eight entries: two profiles, a separator, two samples, a
// separator and two commands. Entry 7, which was Create, is relabelled as Edit, and entry 8 is
// hidden instead of deleted.
TEST_F(ProfilesMenuTest, ARebuildWithFewerProfilesHidesTheRest)
{
    build();
    exec("DELETE FROM people WHERE PersonID = 7;");
    build();
    ASSERT_EQ(elements().size(), 9) << "elements are never removed";
    EXPECT_EQ(captions(), (QStringList{"alice", "Bob", "-", "Sample Profile 1", "Sample Profile 2", "-",
                                       "&Create a New Profile...", "&Edit Profiles..."}));
    EXPECT_FALSE(elements()[8]->isVisible());
    EXPECT_EQ(elements()[7]->text(), "&Edit Profiles...");
}

TEST_F(ProfilesMenuTest, WithoutRealProfilesTheSamplesComeFirst)
{
    build();
    exec("DELETE FROM people WHERE PersonID > 0;");
    build();
    EXPECT_EQ(mainState().ProfileCount, 0);
    EXPECT_TRUE(mainState().ProfileList.isEmpty());
    // The first separator stays visible even with no profile above it, which makes six captions:
    // separator, two samples, separator and two commands.
    EXPECT_TRUE(elements()[0]->isSeparator());
    EXPECT_EQ(elements()[1]->text(), "Sample Profile 1");
    EXPECT_EQ(captions().size(), 6);
}

TEST_F(ProfilesMenuTest, SeparatorsCarryNoTextToDraw)
{
    build();
    // The caption has to be cleared as well as the separator flag set, since an entry keeps its
    // text when it changes its role. With Dave added, entry 3 turns from separator to profile and
    // entry 4 from sample to separator.
    EXPECT_EQ(elements()[3]->text(), "");
    EXPECT_EQ(elements()[6]->text(), "");
    // An element that was a separator becomes a profile again when one is added.
    addProfile(8, "Dave");
    build();
    EXPECT_FALSE(elements()[3]->isSeparator());
    EXPECT_EQ(elements()[3]->text(), "Dave");
    EXPECT_TRUE(elements()[4]->isSeparator());
    EXPECT_EQ(elements()[4]->text(), "");
}

TEST_F(ProfilesMenuTest, TheCheckMarkFollowsTheCurrentProfile)
{
    // Sample Profile 1 has id -2 and sits at 4, Sample Profile 2 has id -1 and sits at 5. The last
    // three ids belong to no listed profile, so no entry may be marked.
    const struct {
        const char* current;
        QList<int> checked;
    } cases[] = {{"-2", {4}}, {"-1", {5}}, {"5", {0}}, {"7", {2}}, {"-3", {}}, {"0", {}}, {"42", {}}};
    for (const auto& c : cases) {
        mainState().CurrentPersonID = c.current;
        build();
        EXPECT_EQ(checkedElements(), c.checked) << c.current;
    }
}

TEST_F(ProfilesMenuTest, ProfilesOfTheSameNameEachOpenTheirOwn)
{
    // The higher id is inserted first, yet 8 is listed before 9: equal names are ordered by id.
    // Choosing by caption could not tell the two apart, so the entry has to lead to its own id.
    addProfile(9, "Sam");
    addProfile(8, "Sam");
    build();
    ASSERT_EQ(elements()[3]->text(), "Sam");
    ASSERT_EQ(elements()[4]->text(), "Sam");
    choose(3);
    EXPECT_EQ(mainState().CurrentPersonID, "8");
    EXPECT_EQ(checkedElements(), QList<int>{3});
    choose(4);
    EXPECT_EQ(mainState().CurrentPersonID, "9");
    EXPECT_EQ(checkedElements(), QList<int>{4});
}

TEST_F(ProfilesMenuTest, ARefusedPasswordLeavesTheCheckMark)
{
    // The password has to be stored before the choice is made, and the answer to the prompt has to
    // be queued before it too, because choose() returns only once the prompt is closed.
    exec("UPDATE people SET Password = ? WHERE PersonID = 5;", {testprofiles::hashOf("Secret1")});
    build();
    Responder responder;
    responder.expectWindow<profiles::frmPassword>(
        [](profiles::frmPassword& w) { QTest::mouseClick(w.cmdCancel, Qt::LeftButton); });
    choose(0);
    EXPECT_EQ(mainState().CurrentPersonID, "6");
    EXPECT_EQ(checkedElements(), QList<int>{1});
}

TEST_F(ProfilesMenuTest, SampleProfilesWelcomeAfterTheirDataAreShown)
{
    build();
    Responder responder;
    responder.expectBox("Welcome to Sample Profile 2", platform::Answer::Ok)
        .expectBox("Welcome to Sample Profile 1", platform::Answer::Ok);
    // Notes how many boxes had been answered when the data were shown. The counts 0 and then 1
    // prove that each welcome comes after its own profile is on screen; the other order would give
    // 1 and 2.
    pendingHooks().ShowWorkingWindow = [&](const QString&) {
        calls << QString("shown after %1 boxes").arg(responder.records().size());
    };

    choose(5);
    EXPECT_EQ(mainState().CurrentPersonID, "-1");
    EXPECT_EQ(checkedElements(), QList<int>{5});
    choose(4);
    EXPECT_EQ(mainState().CurrentPersonID, "-2");
    EXPECT_EQ(checkedElements(), QList<int>{4});

    EXPECT_EQ(calls, (QStringList{"shown after 0 boxes", "shown after 1 boxes"}));
    const QList<ModalRecord> boxes = responder.records(ModalRecord::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].text, "This sample profile demonstrates weight loss over a 7 month period of time.  This is an "
                             "example of using Trimlog Vexa at its simplest level, with no journal entries.  The "
                             "weight loss charts are interesting to see here, since they contain several months of "
                             "data.");
    EXPECT_EQ(boxes[1].text, "This sample profile demonstrates a one month period of weight loss, while also logging "
                             "meals, exercises, measurements, and notes in the Journal.");
    for (const ModalRecord& box : boxes) {
        EXPECT_EQ(box.icon, platform::Icon::Information);
        EXPECT_EQ(box.buttons, platform::Buttons::Ok);
    }
}

TEST_F(ProfilesMenuTest, CreateMakesTheFirstProfileWhileThereIsNone)
{
    exec("DELETE FROM people WHERE PersonID > 0;");
    mainState().CurrentPersonID = "-2";
    build();
    // Plays the wizard's part by adding profile 1. With no real profile the current id is already
    // "1" when the wizard starts, although it was "-2" before, and add=0 marks a first profile.
    pendingHooks().StartWiz = [this](int mode) {
        calls << QString("StartWiz %1 add=%2 current=%3")
                     .arg(mode)
                     .arg(mainState().WizardAddProfile)
                     .arg(mainState().CurrentPersonID);
        addProfile(1, "Dana");
    };
    choose(4);
    EXPECT_EQ(calls.first(), "StartWiz -1 add=0 current=1");
    EXPECT_FALSE(mainState().WizardAddProfile);
    EXPECT_EQ(mainState().CurrentPersonID, "1");
    EXPECT_EQ(mainState().LastPersonID, "1");
    // No build() follows the choice, so the fresh list, the mark and the loaded profile all come
    // from the Create command itself.
    EXPECT_EQ(calls.last(), "ShowWorkingWindow") << "the new profile was loaded";
    EXPECT_EQ(captions().first(), "Dana");
    EXPECT_EQ(checkedElements(), QList<int>{0});
}

TEST_F(ProfilesMenuTest, CreateAddsAnotherProfileOnceOneExists)
{
    build();
    // With real profiles present the wizard starts with add=1 and the current id untouched. The
    // hook names the new profile as current itself, and the flag is down again once the command
    // returns.
    pendingHooks().StartWiz = [this](int mode) {
        calls << QString("StartWiz %1 add=%2 current=%3")
                     .arg(mode)
                     .arg(mainState().WizardAddProfile)
                     .arg(mainState().CurrentPersonID);
        addProfile(8, "Eve");
        mainState().CurrentPersonID = "8";
    };
    choose(7);
    EXPECT_EQ(calls.first(), "StartWiz -1 add=1 current=6");
    EXPECT_FALSE(mainState().WizardAddProfile);
    EXPECT_EQ(mainState().CurrentPersonID, "8");
    EXPECT_EQ(mainState().ProfileCount, 4);
    EXPECT_EQ(captions().mid(0, 4), (QStringList{"alice", "Bob", "Carol", "Eve"}));
    EXPECT_EQ(checkedElements(), QList<int>{3});
}

TEST_F(ProfilesMenuTest, EditProfilesOpensTheOptionsWindowAndSeparatorsDoNothing)
{
    build();
    pendingHooks().EditProfiles = [this] { calls << "EditProfiles"; };
    choose(3);
    choose(6);
    EXPECT_TRUE(calls.isEmpty());
    choose(8);
    EXPECT_EQ(calls, QStringList{"EditProfiles"});
    EXPECT_EQ(mainState().CurrentPersonID, "6");
}

TEST_F(ProfilesMenuTest, MultiProfileEditionOffersSelectionAndAdministrator)
{
    build();
    // The same entries are used for the two-line layout. Entry 4 was Sample Profile 1 and is now
    // hidden, so triggering it must neither switch the profile nor call a hook.
    mainState().Crew = true;
    LoadProfilesMenu();
    EXPECT_EQ(captions(), (QStringList{"Select &Profile...", "Profile &Administrator..."}));
    EXPECT_TRUE(checkedElements().isEmpty());

    pendingHooks().ShowCrewSelectProfile = [this] { calls << "ShowCrewSelectProfile"; };
    pendingHooks().ShowCrewProfileAdmin = [this] { calls << "ShowCrewProfileAdmin"; };
    choose(0);
    choose(1);
    choose(4);
    EXPECT_EQ(calls, (QStringList{"ShowCrewSelectProfile", "ShowCrewProfileAdmin"}));
    EXPECT_EQ(mainState().CurrentPersonID, "6");

    mainState().CrewLoginMode = true;
    LoadProfilesMenu();
    EXPECT_EQ(captions().size(), 9) << "while logging on the profile layout is used";
}

TEST_F(ProfilesMenuTest, ListFailureKeepsTheListItHad)
{
    build();
    // Renaming the table makes the query fail. The list and its count must survive together,
    // because the menu is built from them.
    exec("ALTER TABLE people RENAME TO people_gone;");
    EXPECT_FALSE(LoadProfileList());
    EXPECT_EQ(mainState().ProfileCount, 3);
    EXPECT_EQ(mainState().ProfileList.size(), 3);
    EXPECT_TRUE(errorLog().contains("basMain, LoadProfileList, "));
}
