#include <gtest/gtest.h>

#include "ProfilesFixture.h"
#include "calendar/RewardState.h"
#include "core/DesktopHelpers.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "journal/NutrientModel.h"
#include "profiles/ProfileSwitch.h"
#include "profiles/frmPassword.h"
#include "support/Responder.h"

#include <QDate>
#include <QPushButton>
#include <QTest>

using core::mainState;
using core::pendingHooks;
using profiles::LoadData;
using profiles::PaletteBackColor;
using profiles::SampleBackColor;

namespace {

// The switch's calls into the rest of the program, recorded in order.
class ProfileSwitchTest : public testprofiles::ProfilesTest {
protected:
    void SetUp() override
    {
        ProfilesTest::SetUp();
        auto& h = pendingHooks();
        h.ReloadSummaryPanel = [this] {
            calls << QString("ReloadSummaryPanel reward type %1").arg(calendar::rewardState().RewardType);
        };
        h.TakeDownWorkingWindow = [this] {
            calls << "TakeDownWorkingWindow";
            mainState().ActiveDate = QDate(2024, 5, 5); // the leaving window keeps its day
            return workingWindow;
        };
        h.ShowWorkingWindow = [this](const QString& name) {
            calls << "ShowWorkingWindow " + name + (mainState().ActiveDate.isValid() ? " with a day" : "");
        };
        h.ShowJournalAllDates = [this](const QDate& date) {
            calls << "ShowJournalAllDates " + date.toString(Qt::ISODate);
        };

        auto& s = mainState();
        s.CurrentPersonID = "3";
        s.LastPersonID = "3";
        s.BackColor = 0x123456;
        s.NutTargetID = 9;
        s.FirstWeightDate = QDate(2024, 1, 1);
        s.LastWeightDate = QDate(2024, 2, 1);
        s.ActiveDate = QDate(2024, 2, 3);
    }

    // The target set's calorie target, as the targets table holds it.
    double calorieTarget(int targetId)
    {
        return scalar("SELECT Calories FROM nutrition_targets WHERE TargetID = ?;", {targetId}).toDouble();
    }
    double loadedCalorieTarget() const { return journal::nutrientModel().NutrientTargets[1]; }

    QString workingWindow = "frmData";
    QStringList calls;
};

} // namespace

TEST(SwitchColours, SampleColourByDepth)
{
    struct Case {
        const char* id;
        double colors;
        std::optional<int> colour;
    };
    const Case cases[] = {
        {"-1", 16777216, SampleBackColor}, {"-2", 65536, SampleBackColor}, {"-3", 16777216, std::nullopt},
        {"-4", 257, std::nullopt},         {"0", 16777216, std::nullopt},  {"-1", 256, PaletteBackColor},
        {"-3", 256, PaletteBackColor},     {"0", 16, PaletteBackColor},
    };
    for (const Case& c : cases)
        EXPECT_EQ(profiles::sampleBackColor(c.id, c.colors), c.colour) << c.id << " at " << c.colors;
    EXPECT_EQ(profiles::depthDefaultBackColor(256), PaletteBackColor);
    EXPECT_EQ(profiles::depthDefaultBackColor(257), SampleBackColor);
}

TEST_F(ProfileSwitchTest, RealProfileTakesItsColourAndTargetsThenReloadsAndReshows)
{
    addProfile(5, "Alice", {}, 0x00FF80, 14);
    LoadData("5");
    const auto& s = mainState();
    EXPECT_EQ(s.CurrentPersonID, "5");
    EXPECT_EQ(s.LastPersonID, "5");
    EXPECT_EQ(s.BackColor, 0x00FF80);
    EXPECT_EQ(s.NutTargetID, 14);
    EXPECT_FALSE(s.FirstWeightDate.isValid()) << "a profile without weights has no dates";
    EXPECT_FALSE(s.LastWeightDate.isValid());
    EXPECT_GT(calorieTarget(14), 0);
    EXPECT_EQ(loadedCalorieTarget(), calorieTarget(14));
    EXPECT_EQ(scalar("SELECT RewardType FROM rewards WHERE PersonID = 5;").toInt(), 3) << "its rewards row was made";
    EXPECT_EQ(calls, (QStringList{"ReloadSummaryPanel reward type 3", "TakeDownWorkingWindow",
                                  "ShowWorkingWindow frmData"}));
    EXPECT_EQ(errorLog(), "");
}

TEST_F(ProfileSwitchTest, EmptyColourAndTargetSetGiveTheDefaults)
{
    addProfile(5, "Alice");
    LoadData("5");
    EXPECT_EQ(mainState().BackColor, profiles::depthDefaultBackColor(core::GetNumColors()));
    EXPECT_EQ(mainState().NutTargetID, 30);
    EXPECT_EQ(loadedCalorieTarget(), calorieTarget(30));
}

TEST_F(ProfileSwitchTest, SampleProfilesTakeTheSampleColourAndKeepTheLastRealProfile)
{
    exec("UPDATE people SET BackColor = 255, NutTargetID = 23 WHERE PersonID = -2;");
    LoadData("-2");
    const auto& s = mainState();
    EXPECT_EQ(s.CurrentPersonID, "-2");
    EXPECT_EQ(s.LastPersonID, "3");
    EXPECT_EQ(s.BackColor, profiles::sampleBackColor("-2", core::GetNumColors()).value());
    EXPECT_EQ(s.NutTargetID, 23);
    EXPECT_EQ(loadedCalorieTarget(), calorieTarget(23));
    EXPECT_EQ(s.FirstWeightDate.toString(Qt::ISODate),
              scalar("SELECT Min(ThisDate) FROM weight_loss WHERE PersonID = -2;").toString());
    EXPECT_EQ(s.LastWeightDate.toString(Qt::ISODate),
              scalar("SELECT Max(ThisDate) FROM weight_loss WHERE PersonID = -2;").toString());
}

TEST_F(ProfileSwitchTest, ReservedIdsKeepTheColourOnAFullColourDisplay)
{
    LoadData("-3");
    EXPECT_EQ(mainState().BackColor, profiles::sampleBackColor("-3", core::GetNumColors()).value_or(0x123456));
    EXPECT_EQ(mainState().LastPersonID, "3");
    EXPECT_EQ(mainState().NutTargetID, 30);
    LoadData("0");
    EXPECT_EQ(mainState().LastPersonID, "0") << "only the texts -1 to -4 are never remembered";
}

TEST_F(ProfileSwitchTest, LogOnModeAsksNothingAndReadsTheProfileTheCallerMadeCurrent)
{
    addProfile(5, "Alice", testprofiles::hashOf("Secret1"), 0x0000FF, 12);
    auto& s = mainState();
    s.CrewLoginMode = true;
    s.CurrentPersonID = "5";
    tests::Responder responder; // no prompt
    LoadData("5");
    EXPECT_EQ(s.CurrentPersonID, "5");
    EXPECT_EQ(s.LastPersonID, "5");
    EXPECT_EQ(s.BackColor, 0x0000FF);
    EXPECT_EQ(s.NutTargetID, 12);

    s.BackColor = 0x445566;
    LoadData("-1");
    EXPECT_EQ(s.CurrentPersonID, "5") << "in log-on mode the caller sets the current profile";
    EXPECT_EQ(s.BackColor, 0x445566);
    EXPECT_TRUE(responder.records().isEmpty());
}

TEST_F(ProfileSwitchTest, RefusedPasswordChangesNothing)
{
    addProfile(5, "Alice", testprofiles::hashOf("Secret1"), 0x0000FF, 12);
    tests::Responder responder;
    responder.expectWindow<profiles::frmPassword>(
        [](profiles::frmPassword& w) { QTest::mouseClick(w.cmdCancel, Qt::LeftButton); });
    LoadData("5");
    const auto& s = mainState();
    EXPECT_EQ(s.CurrentPersonID, "3");
    EXPECT_EQ(s.LastPersonID, "3");
    EXPECT_EQ(s.BackColor, 0x123456);
    EXPECT_EQ(s.NutTargetID, 9);
    EXPECT_EQ(s.FirstWeightDate, QDate(2024, 1, 1));
    EXPECT_EQ(s.LastWeightDate, QDate(2024, 2, 1));
    EXPECT_EQ(s.ActiveDate, QDate(2024, 2, 3));
    EXPECT_TRUE(calls.isEmpty()) << qPrintable(calls.join(", "));
}

TEST_F(ProfileSwitchTest, SampleProfile1InTheJournalShowsAllItsEntries)
{
    const QDate lastMeal = QDate::fromString(scalar("SELECT Max(ThisDate) FROM meals WHERE PersonID = -2;").toString(),
                                             Qt::ISODate);
    ASSERT_TRUE(lastMeal.isValid());
    workingWindow = "frmDiary";
    LoadData("-2");
    EXPECT_EQ(calls.mid(1), (QStringList{"TakeDownWorkingWindow", "ShowWorkingWindow frmDiary",
                                         "ShowJournalAllDates " + lastMeal.toString(Qt::ISODate)}));
}

TEST_F(ProfileSwitchTest, JournalStaysAsItIsForOtherSwitchesAndWindows)
{
    workingWindow = "frmDiary";
    LoadData("-1");
    workingWindow = "frmData";
    LoadData("-2");
    workingWindow = "frmGraphs";
    LoadData("-2");
    EXPECT_FALSE(calls.join(",").contains("ShowJournalAllDates"));
    EXPECT_TRUE(calls.contains("ShowWorkingWindow frmGraphs"));
}

TEST_F(ProfileSwitchTest, NoWorkingWindowShowsNothing)
{
    workingWindow.clear();
    LoadData("-1");
    EXPECT_EQ(calls.last(), "TakeDownWorkingWindow");
    EXPECT_FALSE(mainState().ActiveDate.isValid());
}

TEST_F(ProfileSwitchTest, AStoredColourThatIsNoColourIsLoggedAndPassedOver)
{
    addProfile(5, "Alice", {}, "teal", 14);
    addProfile(6, "Bob", {}, 1e30, 14);
    LoadData("5");
    EXPECT_EQ(mainState().BackColor, 0x123456);
    EXPECT_EQ(mainState().NutTargetID, 14);
    EXPECT_TRUE(errorLog().contains("basMain, LoadData, The profile's colour \"teal\" is not a colour"));
    EXPECT_EQ(calls.last(), "ShowWorkingWindow frmData");
    LoadData("6");
    EXPECT_EQ(mainState().CurrentPersonID, "6");
    EXPECT_EQ(mainState().BackColor, 0x123456);
}
