/*
 * Checks a table of replaceable functions, shared through pendingHooks(), whose defaults stand in
 * until a real procedure is assigned. A default sends its own name and ": not available yet" to
 * the log sink and, where it returns something, gives an empty string, false or a null pointer.
 * The fixture resets the table and installs a sink that gathers the lines, so a test calls hooks
 * first and compares the lines afterwards. Assigning a hook takes its name off pendingHookNames(),
 * and resetPendingHooks() puts it back. Because the table outlives a single test, it is reset both
 * before and after.
 */
#include <gtest/gtest.h>

#include "core/PendingHooks.h"
#include "platform/Database.h"
#include "platform/Recordset.h"

#include <QDate>
#include <QPoint>

using core::pendingHooks;

namespace {

// Starts every test from the defaults and collects the log lines.
class PendingHooksTest : public ::testing::Test {
protected:
    // The sink keeps a pointer to this fixture, so it must not be called once the test object is
    // gone.
    void SetUp() override
    {
        core::resetPendingHooks();
        core::setPendingHookLog([this](const QString& line) { lines << line; });
    }
    void TearDown() override { core::resetPendingHooks(); }

    // Lines in the order the hooks were called, without any sorting.
    QStringList lines;
};

// The order counts: pendingHookNames() is compared with this list unsorted, so a new hook needs
// its name at the same place as in the table. It also needs a call in EveryDefaultNamesItself, or
// the sorted log there comes out one line short.
const QStringList allNames{"Main", "CheckDBVersionAndUpdate", "ConvertData", "HashPlainPasswords", "ReadCrewSettings",
                           "ReadHandheldSettings", "ReadLumaraSwitch", "RemoveWorkFileLeftovers",
                           "EnsureAdministratorProfile",
                           "MakeDatabaseChangesLumara", "RunHandheldSync", "StartWiz", "LoadNutrientList",
                           "FillSelectedNutrientsArray", "LoadNutritionTargets", "LoadRewards", "RecalcRecipes",
                           "ServeOldRecipes", "ReviewExerciseDurations",
                           "NewDatePicker", "ReloadSummaryPanel", "UnloadTools", "TakeDownWorkingWindow", "ShowWorkingWindow",
                           "ShowJournalAllDates", "EditProfiles", "ShowCrewSelectProfile", "ShowCrewProfileAdmin",
                           "ShowDailyValues", "ApplyCrewRestrictions", "SetDiaryRecordSources",
                           "ShowForm", "ShowOptionsWindow", "UnloadSplash",
                           "OpenQuickDiary", "FollowActiveDay", "NewJournal", "NewPlanner", "NewCharts",
                           "NewLinks", "NewBackupWindow", "NewRestoreWindow", "NewImportWindow",
                           "NewProgramUpdateWindow", "NewProfileAdministrator", "NewLogOnWindow",
                           "NewOptionsWindow", "NewFoodsWindow", "NewRecipesWindow", "NewNutritionTargetsWindow",
                           "NewNutrientSelectionWindow", "NewExercisesWindow", "NewLinksSetupWindow", "ExportData",
                           "CheckForProgramUpdate", "PlaceQuickDiary", "AddRec",
                           "ShowGridPopupMenu", "FreezeMainWindow", "UnloadMainWindow",
                           "PopupChartMenu", "NewResizeMessage", "QueryLumaraChart", "DoGraphLumara",
                           "AskMealUpdates", "OpenPlannedMeals", "OpenPlannedActivities", "FillCalendarTotals",
                           "FindLumaraData", "ConfigLumaraTab", "SetEditMenuItems", "DisableEditMenuItems",
                           "EditAllNutrients"};

} // namespace

// The lines are compared unsorted here, which pins that a hook logs at the moment it is called and
// logs once.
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

// A hook that logs another hook's name, logs twice or stays silent makes the sorted lists differ.
// Arguments are mostly null, empty or arbitrary, since a default has to cope with them without
// using them.
TEST_F(PendingHooksTest, EveryDefaultNamesItself)
{
    auto& h = pendingHooks();
    h.Main(); h.CheckDBVersionAndUpdate();
    EXPECT_FALSE(h.ConvertData(3, QStringLiteral("/tmp"), true));
    h.HashPlainPasswords();
    h.ReadCrewSettings(); h.ReadHandheldSettings(); h.ReadLumaraSwitch(); h.RemoveWorkFileLeftovers();
    h.EnsureAdministratorProfile(); h.MakeDatabaseChangesLumara(); h.RunHandheldSync(false); h.StartWiz(0);
    h.LoadNutrientList(); h.FillSelectedNutrientsArray(); h.LoadNutritionTargets(); h.LoadRewards();
    h.RecalcRecipes(); h.ServeOldRecipes();
    h.ReviewExerciseDurations();
    EXPECT_EQ(h.NewDatePicker(nullptr), nullptr);
    h.ReloadSummaryPanel();
    h.UnloadTools();
    EXPECT_EQ(h.TakeDownWorkingWindow(), QString());
    h.ShowWorkingWindow(QStringLiteral("frmData")); h.ShowJournalAllDates(QDate(2024, 8, 31));
    h.EditProfiles(); h.ShowCrewSelectProfile(); h.ShowCrewProfileAdmin();
    h.ShowDailyValues(nullptr);
    h.ApplyCrewRestrictions(QStringLiteral("frmAddActivity"), nullptr);
    h.SetDiaryRecordSources(nullptr);
    h.ShowForm(QStringLiteral("frmData"));
    h.ShowOptionsWindow();
    h.UnloadSplash(); h.OpenQuickDiary(QDate()); EXPECT_FALSE(h.FollowActiveDay(QDate()));
    EXPECT_EQ(h.NewJournal(nullptr), nullptr); EXPECT_EQ(h.NewPlanner(nullptr), nullptr);
    EXPECT_EQ(h.NewCharts(nullptr), nullptr); EXPECT_EQ(h.NewLinks(nullptr), nullptr);
    EXPECT_EQ(h.NewBackupWindow(nullptr), nullptr);
    EXPECT_EQ(h.NewRestoreWindow(nullptr), nullptr); EXPECT_EQ(h.NewImportWindow(nullptr), nullptr);
    EXPECT_EQ(h.NewProgramUpdateWindow(nullptr), nullptr); EXPECT_EQ(h.NewProfileAdministrator(nullptr), nullptr);
    EXPECT_EQ(h.NewLogOnWindow(nullptr), nullptr); EXPECT_EQ(h.NewOptionsWindow(nullptr, 5), nullptr);
    EXPECT_EQ(h.NewFoodsWindow(nullptr), nullptr); EXPECT_EQ(h.NewRecipesWindow(nullptr), nullptr);
    EXPECT_EQ(h.NewNutritionTargetsWindow(nullptr), nullptr); EXPECT_EQ(h.NewNutrientSelectionWindow(nullptr), nullptr);
    EXPECT_EQ(h.NewExercisesWindow(nullptr), nullptr); EXPECT_EQ(h.NewLinksSetupWindow(nullptr), nullptr);
    h.ExportData(); h.CheckForProgramUpdate();
    // Every hook, called once, names itself once (the calls above need not follow the table's order).
    h.PlaceQuickDiary(0, 0, 0, 0);
    h.AddRec(nullptr, QStringLiteral("datActivitiesList")); h.ShowGridPopupMenu(nullptr);
    h.FreezeMainWindow();
    h.UnloadMainWindow();
    h.PopupChartMenu(nullptr, QPoint(), true);
    EXPECT_EQ(h.NewResizeMessage(), nullptr);
    h.QueryLumaraChart(false);
    h.DoGraphLumara(true);
    EXPECT_FALSE(h.AskMealUpdates());
    h.OpenPlannedMeals(nullptr, QDate()); h.OpenPlannedActivities(nullptr, QDate()); h.FillCalendarTotals();
    h.FindLumaraData(nullptr); h.ConfigLumaraTab(nullptr); h.SetEditMenuItems(nullptr); h.DisableEditMenuItems();
    // EditAllNutrients needs a real recordset object for its second argument. The database behind
    // it is never opened, so the default must not read from it.
    platform::Database db;
    platform::Recordset noFood(db);
    h.EditAllNutrients(nullptr, noFood);
    QStringList expected;
    for (const QString& name : allNames)
        expected << name + ": not available yet";
    // Sorting happens in place, so a copy is sorted and the collected lines keep their call order.
    // Sorting does not merge duplicates, so a name logged twice still shows.
    QStringList logged = lines;
    logged.sort();
    expected.sort();
    EXPECT_EQ(logged, expected);
    // Calling a default does not count as replacing it: after all these calls the names are still
    // pending, in table order.
    EXPECT_EQ(core::pendingHookNames(), allNames);
}

// A caller with no hook of its own can log through the same sink in the same wording, because the
// name is passed in as text.
TEST_F(PendingHooksTest, ACommandOutsideTheTableLogsTheSameLine)
{
    core::logNotAvailable("mnuEditCut_Click");
    EXPECT_EQ(lines, QStringList{"mnuEditCut_Click: not available yet"});
}

TEST_F(PendingHooksTest, InstalledProcedureReplacesTheDefault)
{
    // Starts at -1 so that the 1 passed below can only have come from the installed lambda. The
    // lambda refers to this local, and the reset at the end drops it while the local still exists.
    int wizardMode = -1;
    pendingHooks().StartWiz = [&](int mode) { wizardMode = mode; };
    pendingHooks().CheckDBVersionAndUpdate = [] { return QStringLiteral("2.6"); };

    pendingHooks().StartWiz(1);
    EXPECT_EQ(wizardMode, 1);
    EXPECT_EQ(pendingHooks().CheckDBVersionAndUpdate(), "2.6");
    // An installed procedure runs instead of the default, not after it, so nothing is logged.
    EXPECT_TRUE(lines.isEmpty());

    const QStringList pending = core::pendingHookNames();
    EXPECT_FALSE(pending.contains("StartWiz"));
    EXPECT_FALSE(pending.contains("CheckDBVersionAndUpdate"));
    // Exactly the two replaced names are missing; assigning one hook leaves the others pending.
    EXPECT_EQ(pending.size(), allNames.size() - 2);

    // After the reset the two names are back at their old places, not appended at the end.
    core::resetPendingHooks();
    EXPECT_EQ(core::pendingHookNames(), allNames);
}

namespace {
// Qt takes a plain function as message handler, which cannot capture a local list, so the handler
// finds its list through this pointer.
QStringList* captured = nullptr;
// Needs captured to be set for as long as it is installed. Messages of other types are dropped, so
// a stray warning does not disturb the comparison.
void captureMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtInfoMsg)
        *captured << text;
}
} // namespace

TEST_F(PendingHooksTest, WithoutASinkTheLineGoesToTheInfoLog)
{
    // An empty function removes the fixture's sink, and the default then falls back to Qt's info
    // message.
    core::setPendingHookLog({});
    QStringList messages;
    captured = &messages;
    // The list is set before the handler goes in, and the handler comes out before the pointer is
    // cleared. In another order an info message could reach a null pointer.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    pendingHooks().LoadNutrientList();
    qInstallMessageHandler(previous);
    captured = nullptr;
    EXPECT_EQ(messages, QStringList{"LoadNutrientList: not available yet"});
    // The sink installed by SetUp must no longer be called once it has been replaced.
    EXPECT_TRUE(lines.isEmpty());
}
