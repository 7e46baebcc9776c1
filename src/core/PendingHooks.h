#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QDate;
class QDialog;
class QWidget;

namespace platform {
class DataGrid;
}

namespace core {

// Procedures that the program already calls but that later work provides. Until a procedure is
// installed here, calling it writes one line "<name>: not available yet" and does nothing else,
// returning a neutral value (empty text, false, zero).
struct PendingHooks {
    // The start-up procedure.
    std::function<void()> Main;
    // The database upgrade; the version text found before it ran ("" when none was readable).
    // MainDB is open afterwards, unless the file was refused: then it is closed and the program ends.
    std::function<QString()> CheckDBVersionAndUpdate;
    // Edition and programme switches read at start-up.
    std::function<void()> ReadCrewSettings;
    std::function<void()> ReadHandheldSettings;
    std::function<void()> ReadLumaraSwitch;
    std::function<void()> EnsureAdministratorProfile;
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
    // A new date picker (frmCalendar) over the owner, for ShowCalendar, which shows and deletes it.
    std::function<QDialog*(QWidget* owner)> NewDatePicker;
    // The goal summary panel shown again for the current profile at the main window's top.
    std::function<void()> ReloadSummaryPanel;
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
    // The add-record routine for a journal window and the name of the data binding that gets the
    // row ("datMeals" opens the food picker, "datActivities" the add-exercise dialog, "datNotes"
    // and "datMeasurements" the add dialog).
    std::function<void(QWidget* window, const QString& bindingName)> AddRec;
    // The nutrient-update prompt after a meal's servings changed, its answer preset to yes; true
    // means adjust the nutrients.
    std::function<bool()> AskMealUpdates;
    // The food and exercise list editors, modal over the window.
    std::function<void(QWidget* owner)> OpenFoodSetup;
    std::function<void(QWidget* owner)> OpenExerciseSetup;
    // The planned meals or exercises of a day, modal; the ticked ones move into the journal.
    std::function<void(QWidget* owner, const QDate& day)> OpenPlannedMeals;
    std::function<void(QWidget* owner, const QDate& day)> OpenPlannedActivities;
    // The calendar's per-day figures, after the quick journal's totals changed.
    std::function<void()> FillCalendarTotals;
    // The mood-and-energy programme's page of the journal for the day in its date box.
    std::function<void(QWidget* journal)> FindLumaraData;
    // The main menu's Edit row commands: enabled for a grid and its selection, or disabled.
    std::function<void(platform::DataGrid* grid)> SetEditMenuItems;
    std::function<void()> DisableEditMenuItems;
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

} // namespace core
