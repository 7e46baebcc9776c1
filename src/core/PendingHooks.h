#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QDate;
class QPoint;
class QDialog;
class QWidget;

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
    // The main window shows one of its working windows by name ("frmData" the calendar).
    std::function<void(const QString& formName)> ShowForm;
    // The program options window (frmSetup), modal over the main window; returns once it closed.
    std::function<void()> ShowOptionsWindow;
    // The main window's chart pop-up menu, over a charts window at a point of the screen; its
    // Magnify item only when asked. Returns once the menu has closed.
    std::function<void(QWidget* window, const QPoint& globalPos, bool showMagnify)> PopupChartMenu;
    // The "Resizing Charts" notice, not modal, owned by the main window; the caller closes it.
    std::function<QWidget*()> NewResizeMessage;
    // The programme's chart 1: its query and its drawing, on the charts window (false) or on the
    // magnified window of chart 1 (true).
    std::function<void(bool magnified)> QueryLumaraChart;
    std::function<void(bool magnified)> DoGraphLumara;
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
