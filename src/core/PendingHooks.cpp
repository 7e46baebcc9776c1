#include "core/PendingHooks.h"

#include <QDebug>

#include <type_traits>
#include <typeinfo>

namespace core {
namespace {

PendingHookLog& logSink()
{
    static PendingHookLog sink;
    return sink;
}

void writeNotAvailable(const QString& name)
{
    const QString line = name + QStringLiteral(": not available yet");
    if (logSink())
        logSink()(line);
    else
        qInfo().noquote() << line;
}

// The default of every hook; its type tells a default from an installed procedure.
template <typename R, typename... Args>
struct NotAvailableYet {
    const char* name;
    R operator()(Args...) const
    {
        writeNotAvailable(QString::fromLatin1(name));
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
};

template <typename R, typename... Args>
void setDefault(std::function<R(Args...)>& hook, const char* name)
{
    hook = NotAvailableYet<R, Args...>{name};
}

template <typename R, typename... Args>
bool isDefault(const std::function<R(Args...)>& hook)
{
    return hook.target_type() == typeid(NotAvailableYet<R, Args...>);
}

// The one list of the hooks' names.
template <typename Visit>
void forEachHook(PendingHooks& hooks, Visit visit)
{
    visit(hooks.Main, "Main");
    visit(hooks.CheckDBVersionAndUpdate, "CheckDBVersionAndUpdate");
    visit(hooks.ConvertData, "ConvertData");
    visit(hooks.HashPlainPasswords, "HashPlainPasswords");
    visit(hooks.ReadCrewSettings, "ReadCrewSettings");
    visit(hooks.ReadHandheldSettings, "ReadHandheldSettings");
    visit(hooks.ReadLumaraSwitch, "ReadLumaraSwitch");
    visit(hooks.RemoveWorkFileLeftovers, "RemoveWorkFileLeftovers");
    visit(hooks.EnsureAdministratorProfile, "EnsureAdministratorProfile");
    visit(hooks.MakeDatabaseChangesLumara, "MakeDatabaseChangesLumara");
    visit(hooks.RunHandheldSync, "RunHandheldSync");
    visit(hooks.StartWiz, "StartWiz");
    visit(hooks.LoadNutrientList, "LoadNutrientList");
    visit(hooks.FillSelectedNutrientsArray, "FillSelectedNutrientsArray");
    visit(hooks.LoadNutritionTargets, "LoadNutritionTargets");
    visit(hooks.LoadRewards, "LoadRewards");
    visit(hooks.RecalcRecipes, "RecalcRecipes");
    visit(hooks.ServeOldRecipes, "ServeOldRecipes");
    visit(hooks.ReviewExerciseDurations, "ReviewExerciseDurations");
    visit(hooks.NewDatePicker, "NewDatePicker");
    visit(hooks.ReloadSummaryPanel, "ReloadSummaryPanel");
    visit(hooks.UnloadTools, "UnloadTools");
    visit(hooks.TakeDownWorkingWindow, "TakeDownWorkingWindow");
    visit(hooks.ShowWorkingWindow, "ShowWorkingWindow");
    visit(hooks.ShowJournalAllDates, "ShowJournalAllDates");
    visit(hooks.EditProfiles, "EditProfiles");
    visit(hooks.ShowCrewSelectProfile, "ShowCrewSelectProfile");
    visit(hooks.ShowCrewProfileAdmin, "ShowCrewProfileAdmin");
    visit(hooks.ShowDailyValues, "ShowDailyValues");
    visit(hooks.ApplyCrewRestrictions, "ApplyCrewRestrictions");
    visit(hooks.SetDiaryRecordSources, "SetDiaryRecordSources");
    visit(hooks.ShowForm, "ShowForm");
    visit(hooks.ShowOptionsWindow, "ShowOptionsWindow");
    visit(hooks.UnloadSplash, "UnloadSplash");
    visit(hooks.OpenQuickDiary, "OpenQuickDiary");
    visit(hooks.FollowActiveDay, "FollowActiveDay");
    visit(hooks.NewJournal, "NewJournal");
    visit(hooks.NewPlanner, "NewPlanner");
    visit(hooks.NewCharts, "NewCharts");
    visit(hooks.NewLinks, "NewLinks");
    visit(hooks.NewBackupWindow, "NewBackupWindow");
    visit(hooks.NewRestoreWindow, "NewRestoreWindow");
    visit(hooks.NewImportWindow, "NewImportWindow");
    visit(hooks.NewProgramUpdateWindow, "NewProgramUpdateWindow");
    visit(hooks.NewProfileAdministrator, "NewProfileAdministrator");
    visit(hooks.NewLogOnWindow, "NewLogOnWindow");
    visit(hooks.NewOptionsWindow, "NewOptionsWindow");
    visit(hooks.NewFoodsWindow, "NewFoodsWindow");
    visit(hooks.NewRecipesWindow, "NewRecipesWindow");
    visit(hooks.NewNutritionTargetsWindow, "NewNutritionTargetsWindow");
    visit(hooks.NewNutrientSelectionWindow, "NewNutrientSelectionWindow");
    visit(hooks.NewExercisesWindow, "NewExercisesWindow");
    visit(hooks.NewLinksSetupWindow, "NewLinksSetupWindow");
    visit(hooks.ExportData, "ExportData");
    visit(hooks.CheckForProgramUpdate, "CheckForProgramUpdate");
    visit(hooks.PlaceQuickDiary, "PlaceQuickDiary");
    visit(hooks.AddRec, "AddRec");
    visit(hooks.ShowGridPopupMenu, "ShowGridPopupMenu");
    visit(hooks.FreezeMainWindow, "FreezeMainWindow");
    visit(hooks.UnloadMainWindow, "UnloadMainWindow");
    visit(hooks.PopupChartMenu, "PopupChartMenu");
    visit(hooks.NewResizeMessage, "NewResizeMessage");
    visit(hooks.QueryLumaraChart, "QueryLumaraChart");
    visit(hooks.DoGraphLumara, "DoGraphLumara");
    visit(hooks.AskMealUpdates, "AskMealUpdates");
    visit(hooks.OpenPlannedMeals, "OpenPlannedMeals");
    visit(hooks.OpenPlannedActivities, "OpenPlannedActivities");
    visit(hooks.FillCalendarTotals, "FillCalendarTotals");
    visit(hooks.FindLumaraData, "FindLumaraData");
    visit(hooks.ConfigLumaraTab, "ConfigLumaraTab");
    visit(hooks.SetEditMenuItems, "SetEditMenuItems");
    visit(hooks.DisableEditMenuItems, "DisableEditMenuItems");
    visit(hooks.EditAllNutrients, "EditAllNutrients");
}

PendingHooks defaultHooks()
{
    PendingHooks hooks;
    forEachHook(hooks, [](auto& hook, const char* name) { setDefault(hook, name); });
    return hooks;
}

} // namespace

PendingHooks& pendingHooks()
{
    static PendingHooks hooks = defaultHooks();
    return hooks;
}

void resetPendingHooks()
{
    pendingHooks() = defaultHooks();
    logSink() = {};
}

QStringList pendingHookNames()
{
    QStringList names;
    forEachHook(pendingHooks(), [&](auto& hook, const char* name) {
        if (isDefault(hook))
            names << QString::fromLatin1(name);
    });
    return names;
}

void setPendingHookLog(PendingHookLog log) { logSink() = std::move(log); }

void logNotAvailable(const QString& name) { writeNotAvailable(name); }

} // namespace core
