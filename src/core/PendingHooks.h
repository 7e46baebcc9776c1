#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QDate;
class QPoint;
class QDialog;
class QWidget;

namespace platform {
class DataGrid;
class Recordset;
} // namespace platform

namespace core {

// A start-up step's failure, which Main reports in its own box and then ends.
struct StartupError {
    int number = 0;
    QString description; // as it came, for the log
    QString shown;       // in the user's words, where it differs (never the data file's own)
};

// Procedures that the program already calls but that later work provides. Until a procedure is
// installed here, calling it writes one line "<name>: not available yet" and does nothing else,
// returning a neutral value (empty text, false, zero).
struct PendingHooks {
    // The start-up procedure.
    std::function<void()> Main;
    // The database upgrade; the version text found before it ran ("" when none was readable).
    // MainDB is open afterwards, unless the file was refused: then it is closed and the program ends.
    std::function<QString()> CheckDBVersionAndUpdate;
    // The import and conversion driver (mode 1 to 4, the folder to import from, whether start-up
    // calls it); true when the data were imported or converted.
    std::function<bool(int mode, const QString& folder, bool fromStartup)> ConvertData;
    // Every password the data file keeps in the clear (a file of an earlier version, or one another
    // program wrote) stored hashed; at every start, once the file is upgraded.
    std::function<void()> HashPlainPasswords;
    // Edition and programme switches read at start-up.
    std::function<void()> ReadCrewSettings;
    std::function<void()> ReadHandheldSettings;
    std::function<void()> ReadLumaraSwitch;
    // Removes the working files a save ended half way left behind (a start, not a restart).
    std::function<void()> RemoveWorkFileLeftovers;
    // Nothing when it succeeded (or had nothing to do).
    std::function<std::optional<StartupError>()> EnsureAdministratorProfile;
    std::function<void()> MakeDatabaseChangesLumara;
    // Synchronises the handheld; the argument starts the desktop synchronisation manager too.
    std::function<void(bool)> RunHandheldSync;
    // The configuration wizard; mode 0 runs it only while the current profile is unset.
    std::function<void(int)> StartWiz;
    // Start-up caches of the nutrient model and the rewards.
    std::function<void()> LoadNutrientList;
    std::function<void()> FillSelectedNutrientsArray;
    std::function<void()> LoadNutritionTargets;
    std::function<void()> LoadRewards;
    // The recipe totals: every recipe's serving row brought up to date from its ingredients.
    std::function<void()> RecalcRecipes;
    // An older file's recipes (one row each, made masters) get serving rows holding those rows'
    // values, so that what names them can be moved to their servings before the totals run.
    std::function<void()> ServeOldRecipes;
    // The review that turns free-text exercise durations into minutes (modal).
    std::function<void()> ReviewExerciseDurations;
    // A new date picker (frmCalendar) over the owner, for ShowCalendar, which shows and deletes it.
    std::function<QDialog*(QWidget* owner)> NewDatePicker;
    // The goal summary panel shown again for the current profile at the main window's top.
    std::function<void()> ReloadSummaryPanel;
    // The tools window closes, writing back what it holds, so that it never shows or writes a
    // profile that is no longer current. It stays (ToolsOpen still set) when what it holds could
    // not be written and the user chose to stay.
    std::function<void()> UnloadTools;
    // A profile switch takes the main window's working window down (the window goes, a placeholder
    // stands in) and answers its name; then shows the window of that name again for the new
    // profile and runs its activation.
    std::function<QString()> TakeDownWorkingWindow;
    std::function<void(const QString& formName)> ShowWorkingWindow;
    // The journal on all dates, its date box on the given day.
    std::function<void(const QDate& date)> ShowJournalAllDates;
    // The options window, modal, on its profiles page.
    std::function<void()> EditProfiles;
    // Multi-profile edition: the profile selection window (not modal), the profile administrator.
    std::function<void()> ShowCrewSelectProfile;
    std::function<void()> ShowCrewProfileAdmin;
    // The percent-of-daily-value converter (frmDailyValues) over the add dialog, whose food boxes it
    // fills itself; returns once it has closed.
    std::function<void(QWidget* addDialog)> ShowDailyValues;
    // The multi-profile edition's restrictions on a window, by the window's name.
    std::function<void(const QString& formName, QWidget* window)> ApplyCrewRestrictions;
    // The journal engine binds a journal, quick journal or planner window's record sources again
    // for its view and, in the single-date view, the day in its date box.
    std::function<void(QWidget* window)> SetDiaryRecordSources;
    // The main window shows one of its working windows by name ("frmData" the calendar).
    std::function<void(const QString& formName)> ShowForm;
    // The program options window (frmSetup), modal over the main window; returns once it closed.
    std::function<void()> ShowOptionsWindow;
    // The splash window unloaded, when it is loaded.
    std::function<void()> UnloadSplash;
    // The quick journal: open it on a day; bring an open one to the calendar's active day (true
    // when it showed another day).
    std::function<void(const QDate&)> OpenQuickDiary;
    std::function<bool(const QDate&)> FollowActiveDay;

    // The working windows still to come, made when first shown as children of parent; the caller
    // owns them.
    std::function<QWidget*(QWidget* parent)> NewJournal;  // frmDiary
    std::function<QWidget*(QWidget* parent)> NewPlanner;  // frmPlanner
    std::function<QWidget*(QWidget* parent)> NewCharts;   // frmGraphs
    std::function<QWidget*(QWidget* parent)> NewLinks;    // frmLinks
    // The windows of the menu commands, shown modally over owner by the caller.
    std::function<QDialog*(QWidget* owner)> NewBackupWindow;        // frmBackup
    std::function<QDialog*(QWidget* owner)> NewRestoreWindow;       // frmRestore
    std::function<QDialog*(QWidget* owner)> NewImportWindow;        // frmImport
    std::function<QDialog*(QWidget* owner)> NewProgramUpdateWindow; // frmProgramUpdate
    std::function<QDialog*(QWidget* owner)> NewProfileAdministrator; // frmCrewProfileAdmin
    std::function<QDialog*(QWidget* owner)> NewLogOnWindow;         // frmCrewPassword
    // The options window (frmSetup) on a tab (0 Profiles .. 6 Other Settings), or -1 for the
    // tab it opens on by itself.
    std::function<QDialog*(QWidget* owner, int tab)> NewOptionsWindow;
    std::function<QDialog*(QWidget* owner)> NewFoodsWindow;            // frmSetupFoods
    std::function<QDialog*(QWidget* owner)> NewRecipesWindow;          // frmRecipes
    std::function<QDialog*(QWidget* owner)> NewNutritionTargetsWindow; // frmNutTargets
    std::function<QDialog*(QWidget* owner)> NewNutrientSelectionWindow; // frmSelectedNutrients
    std::function<QDialog*(QWidget* owner)> NewExercisesWindow;        // frmSetupExercises
    std::function<QDialog*(QWidget* owner)> NewLinksSetupWindow;       // frmSetupLinks
    // The weight export, and the check for a newer program.
    std::function<void()> ExportData;
    std::function<void()> CheckForProgramUpdate;
    // The open quick journal moved and sized to a place in twips (left, top, width, height).
    std::function<void(int, int, int, int)> PlaceQuickDiary;
    // The add-record routine: the window's New command hands it the name of its data binding
    // ("datNutritionTargets", "datActivitiesList"); returns once the row is stored or cancelled.
    std::function<void(QWidget* window, const QString& bindingName)> AddRec;
    // The main window's grid commands act on this grid; its pop-up menu shows at the pointer.
    std::function<void(QWidget* grid)> ShowGridPopupMenu;
    // The restart's first step, before the data file is let go: Restarting set, what is being
    // typed in the working windows written, the main window taking no more input.
    std::function<void()> FreezeMainWindow;
    // The restart's unload: Restarting set, the main window closed and gone (its close does no
    // exit work while Restarting is set).
    std::function<void()> UnloadMainWindow;
    // The main window's chart pop-up menu, over a charts window at a point of the screen; its
    // Magnify item only when asked. Returns once the menu has closed.
    std::function<void(QWidget* window, const QPoint& globalPos, bool showMagnify)> PopupChartMenu;
    // The "Resizing Charts" notice, not modal, owned by the main window; the caller closes it.
    std::function<QWidget*()> NewResizeMessage;
    // The programme's chart 1: its query and its drawing, on the charts window (false) or on the
    // magnified window of chart 1 (true).
    std::function<void(bool magnified)> QueryLumaraChart;
    std::function<void(bool magnified)> DoGraphLumara;
    // The nutrient-update prompt after a meal's servings changed, its answer preset to yes; true
    // means adjust the nutrients.
    std::function<bool()> AskMealUpdates;
    // The planned meals or exercises of a day, modal; the ticked ones move into the journal.
    std::function<void(QWidget* owner, const QDate& day)> OpenPlannedMeals;
    std::function<void(QWidget* owner, const QDate& day)> OpenPlannedActivities;
    // The calendar's per-day figures, after the quick journal's totals changed.
    std::function<void()> FillCalendarTotals;
    // The mood-and-energy programme's page of the journal for the day in its date box.
    std::function<void(QWidget* journal)> FindLumaraData;
    // The journal's load with the programme on: its programme tab (made on tab 4 when the window
    // has none) bound to the programme's table.
    std::function<void(QWidget* journal)> ConfigLumaraTab;
    // The main menu's Edit row commands: enabled for a grid and its selection, or disabled.
    std::function<void(platform::DataGrid* grid)> SetEditMenuItems;
    std::function<void()> DisableEditMenuItems;
    // The food setup window's All Nutrients: the add dialog in its edit mode over owner for the
    // food that is the current row of the recordset, which OK writes back.
    std::function<void(QWidget* owner, platform::Recordset& food)> EditAllNutrients;
};

// The one table of the program.
PendingHooks& pendingHooks();
// Every hook back to its default, and the log line back to qInfo.
void resetPendingHooks();
// Names of the hooks still at their default, in the order the table declares them.
QStringList pendingHookNames();

// Where "<name>: not available yet" goes; an empty sink means qInfo.
using PendingHookLog = std::function<void(const QString& line)>;
void setPendingHookLog(PendingHookLog log);
// Writes "<name>: not available yet" where the hooks write it, for a command of later work that
// is not a hook of the table.
void logNotAvailable(const QString& name);

} // namespace core
