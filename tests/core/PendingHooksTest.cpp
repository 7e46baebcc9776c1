#include <gtest/gtest.h>

#include "core/PendingHooks.h"

#include <QDate>

using core::pendingHooks;

namespace {

// Starts every test from the defaults and collects the log lines.
class PendingHooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetPendingHooks();
        core::setPendingHookLog([this](const QString& line) { lines << line; });
    }
    void TearDown() override { core::resetPendingHooks(); }

    QStringList lines;
};

const QStringList allNames{"Main", "CheckDBVersionAndUpdate", "ReadCrewSettings", "ReadHandheldSettings",
                           "ReadLumaraSwitch", "EnsureAdministratorProfile", "MakeDatabaseChangesLumara",
                           "RunHandheldSync", "StartWiz", "LoadNutrientList", "FillSelectedNutrientsArray",
                           "LoadNutritionTargets", "LoadRewards", "RecalcRecipes", "NewDatePicker",
                           "ReloadSummaryPanel",
                           "TakeDownWorkingWindow", "ShowWorkingWindow", "ShowJournalAllDates",
                           "EditProfiles", "ShowCrewSelectProfile", "ShowCrewProfileAdmin", "AddRec",
                           "AskMealUpdates", "OpenFoodSetup", "OpenExerciseSetup", "OpenPlannedMeals",
                           "OpenPlannedActivities", "FillCalendarTotals", "FindLumaraData", "SetEditMenuItems",
                           "DisableEditMenuItems"};

} // namespace

TEST_F(PendingHooksTest, DefaultsLogTheirNameAndReturnNeutralValues)
{
    pendingHooks().Main();
    EXPECT_EQ(pendingHooks().CheckDBVersionAndUpdate(), QString());
    pendingHooks().RunHandheldSync(true);
    pendingHooks().StartWiz(1);
    pendingHooks().LoadRewards();
    EXPECT_EQ(lines, (QStringList{"Main: not available yet", "CheckDBVersionAndUpdate: not available yet",
                                  "RunHandheldSync: not available yet", "StartWiz: not available yet",
                                  "LoadRewards: not available yet"}));
}

TEST_F(PendingHooksTest, EveryDefaultNamesItself)
{
    auto& h = pendingHooks();
    h.Main(); h.CheckDBVersionAndUpdate(); h.ReadCrewSettings(); h.ReadHandheldSettings(); h.ReadLumaraSwitch();
    h.EnsureAdministratorProfile(); h.MakeDatabaseChangesLumara(); h.RunHandheldSync(false); h.StartWiz(0);
    h.LoadNutrientList(); h.FillSelectedNutrientsArray(); h.LoadNutritionTargets(); h.LoadRewards();
    h.RecalcRecipes();
    EXPECT_EQ(h.NewDatePicker(nullptr), nullptr);
    h.ReloadSummaryPanel();
    EXPECT_EQ(h.TakeDownWorkingWindow(), QString());
    h.ShowWorkingWindow(QStringLiteral("frmData")); h.ShowJournalAllDates(QDate(2024, 8, 31));
    h.EditProfiles(); h.ShowCrewSelectProfile(); h.ShowCrewProfileAdmin();
    QStringList expected;
    for (const QString& name : allNames)
        expected << name + ": not available yet";
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(core::pendingHookNames(), allNames);
}

TEST_F(PendingHooksTest, InstalledProcedureReplacesTheDefault)
{
    int wizardMode = -1;
    pendingHooks().StartWiz = [&](int mode) { wizardMode = mode; };
    pendingHooks().CheckDBVersionAndUpdate = [] { return QStringLiteral("2.6"); };

    pendingHooks().StartWiz(1);
    EXPECT_EQ(wizardMode, 1);
    EXPECT_EQ(pendingHooks().CheckDBVersionAndUpdate(), "2.6");
    EXPECT_TRUE(lines.isEmpty());

    const QStringList pending = core::pendingHookNames();
    EXPECT_FALSE(pending.contains("StartWiz"));
    EXPECT_FALSE(pending.contains("CheckDBVersionAndUpdate"));
    EXPECT_EQ(pending.size(), allNames.size() - 2);

    core::resetPendingHooks();
    EXPECT_EQ(core::pendingHookNames(), allNames);
}

namespace {
QStringList* captured = nullptr;
void captureMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtInfoMsg)
        *captured << text;
}
} // namespace

TEST_F(PendingHooksTest, WithoutASinkTheLineGoesToTheInfoLog)
{
    core::setPendingHookLog({});
    QStringList messages;
    captured = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    pendingHooks().LoadNutrientList();
    qInstallMessageHandler(previous);
    captured = nullptr;
    EXPECT_EQ(messages, QStringList{"LoadNutrientList: not available yet"});
    EXPECT_TRUE(lines.isEmpty());
}
