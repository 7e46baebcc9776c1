#include "shell/MenuCommands.h"

#include "charts/ChartDrawing.h"
#include "charts/ChartMenu.h"
#include "core/DataChanges.h"
#include "core/DesktopHelpers.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "platform/Modal.h"
#include "platform/OutsidePrograms.h"
#include "platform/Paths.h"
#include "profiles/CrewEdition.h"
#include "calendar/frmMain1.h"
#include "shell/CurrentExports.h"
#include "shell/EditCommands.h"
#include "shell/GridCommandState.h"
#include "shell/MakerAddresses.h"
#include "shell/PendingCommand.h"
#include "shell/PopupCommands.h"
#include "shell/PrintCommands.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/Tutorials.h"
#include "shell/WorkingWindow.h"
#include "shell/frmMDI.h"
#include "shell/frmMain.h"
#include "shell/NavPictureButton.h"
#include "shell/frmSplash.h"
#include "tools/ToolsEntry.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>

namespace shell {
namespace {

using core::mainState;
using core::pendingHooks;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::Modal;

// A procedure of a later part: it runs, and while it is still pending the box says so.
void runHook(const QString& name, const std::function<void()>& call)
{
    const bool pending = isPending(name);
    call();
    if (pending)
        showNotAvailableBox();
}

// Items whose command is a procedure of its own.
void connectCommands(QObject* context, std::initializer_list<QPair<QAction*, void (*)()>> commands)
{
    for (const auto& [action, command] : commands)
        QObject::connect(action, &QAction::triggered, context, command);
}

// A command that takes no focus: the control being typed in is left first, and a refused entry or a
// failed write stops the command. The Edit menu's text items and the grid pop-up act on that control
// itself and are connected without it.
template <typename Run>
void onCommand(QObject* context, QAction* action, Run run)
{
    QObject::connect(action, &QAction::triggered, context, [run] {
        if (leaveFocusedEntry())
            run();
    });
}

void showFailure(const platform::LaunchResult& result)
{
    if (!result.ok())
        Modal::messageBox(result.message, Buttons::Ok, Icon::Exclamation);
}

} // namespace

MenuCommands::MenuCommands(frmMDI& mdi)
    : QObject(&mdi)
    , m_mdi(mdi)
{
    connectFileMenu();
    connectViewToolsSettings();
    connectHandheldAndHelp();
    connectEditAndPrint();
    connectGridPopup();
    connectPopupCommands();
}

void MenuCommands::connectFileMenu()
{
    auto on = [this](QAction* action, void (MenuCommands::*command)()) {
        onCommand(this, action, [this, command] { (this->*command)(); });
    };
    on(m_mdi.mnuFileBackup, &MenuCommands::mnuFileBackup_Click);
    on(m_mdi.mnuFileRestore, &MenuCommands::mnuFileRestore_Click);
    on(m_mdi.mnuFileConfigWizard, &MenuCommands::mnuFileConfigWizard_Click);
    on(m_mdi.mnuFileProgramUpdates, &MenuCommands::mnuFileProgramUpdates_Click);
    on(m_mdi.mnuFileImport, &MenuCommands::mnuFileImport_Click);
    on(m_mdi.mnuFileExport, &MenuCommands::mnuFileExport_Click);
    on(m_mdi.mnuFileProfileAdmin, &MenuCommands::mnuFileProfileAdmin_Click);
    on(m_mdi.mnuFileLogOff, &MenuCommands::mnuFileLogOff_Click);
    on(m_mdi.mnuLogoff, &MenuCommands::mnuLogoff_Click);
    // the close asks the leave itself, as every other way of closing does
    connect(m_mdi.mnuFileExit, &QAction::triggered, this, &MenuCommands::mnuFileExit_Click);
    on(m_mdi.mnuFileAppUpdate, &MenuCommands::mnuFileAppUpdate_Click);
}

void MenuCommands::connectViewToolsSettings()
{
    auto show = [this](QAction* action, const char* name) {
        onCommand(this, action, [this, name] { showWorkingWindow(name); });
    };
    show(m_mdi.mnuViewData, CalendarName);
    show(m_mdi.mnuViewDiary, JournalName);
    show(m_mdi.mnuViewGraphs, ChartsName);
    show(m_mdi.mnuViewLinks, LinksName);
    onCommand(this, m_mdi.mnuViewPlan, [this] { mnuViewPlan_Click(); });

    auto tool = [this](QAction* action, int row) {
        onCommand(this, action, [this, row] { showTool(row); });
    };
    tool(m_mdi.mnuToolsGoalPlanner, 0);
    tool(m_mdi.mnuToolsCaloricNeeds, 1);
    tool(m_mdi.mnuToolsBodyFat, 2);
    onCommand(this, m_mdi.mnuToolsCalculator, [this] { mnuToolsCalculator_Click(); });

    auto on = [this](QAction* action, void (MenuCommands::*command)()) {
        onCommand(this, action, [this, command] { (this->*command)(); });
    };
    on(m_mdi.mnuSettingsOptions, &MenuCommands::mnuSettingsOptions_Click);
    on(m_mdi.mnuSettingsFoods, &MenuCommands::mnuSettingsFoods_Click);
    on(m_mdi.mnuSettingsRecipes, &MenuCommands::mnuSettingsRecipes_Click);
    on(m_mdi.mnuSettingsTargets, &MenuCommands::mnuSettingsTargets_Click);
    on(m_mdi.mnuSettingsNutrients, &MenuCommands::mnuSettingsNutrients_Click);
    on(m_mdi.mnuSettingExercises, &MenuCommands::mnuSettingExercises_Click);
    on(m_mdi.mnuSettingsLinks, &MenuCommands::mnuSettingsLinks_Click);
}

void MenuCommands::connectHandheldAndHelp()
{
    auto on = [this](QAction* action, void (MenuCommands::*command)()) {
        onCommand(this, action, [this, command] { (this->*command)(); });
    };
    on(m_mdi.mnuPPCSync, &MenuCommands::mnuPPCSync_Click);
    on(m_mdi.mnuPPCConfig, &MenuCommands::mnuPPCConfig_Click);
    on(m_mdi.mnuPalmConfig, &MenuCommands::mnuPalmConfig_Click);
    on(m_mdi.mnuPalmReinstall, &MenuCommands::mnuPalmReinstall_Click);
    on(m_mdi.mnuHelpHelp, &MenuCommands::mnuHelpHelp_Click);
    on(m_mdi.mnuHelpTutorial, &MenuCommands::mnuHelpTutorial_Click);
    on(m_mdi.mnuHelpHowTo, &MenuCommands::mnuHelpHowTo_Click);
    on(m_mdi.mnuHelpTools, &MenuCommands::mnuHelpTools_Click);
    on(m_mdi.mnuHelpAbout, &MenuCommands::mnuHelpAbout_Click);
    auto page = [this](QAction* action, const char* path) {
        onCommand(this, action, [this, path] { openProductPage(path); });
    };
    page(m_mdi.mnuHelpUsersGuide, "/vexa_usersguide.htm");
    page(m_mdi.mnuHelpSupport, "/tlgvexa");
    page(m_mdi.mnuHelpMobile, "/mobile_overview.htm");
}

// The Edit menu, File > Print and Print Window, the current-grid exports. The Edit menu's row
// items run the grid pop-up's own items.
void MenuCommands::connectEditAndPrint()
{
    connectCommands(this, {{m_mdi.mnuEditUndo, &mnuEditUndo_Click},
                           {m_mdi.mnuEditUndoRow, &mnuEditUndoRow_Click},
                           {m_mdi.mnuEditCut, &mnuEditCut_Click},
                           {m_mdi.mnuEditCopy, &mnuEditCopy_Click},
                           {m_mdi.mnuEditPaste, &mnuEditPaste_Click},
                           {m_mdi.mnuEditDeleteWeight, &mnuEditDeleteWeight_Click},
                           {m_mdi.mnuEditGotoPrevious, &mnuEditGotoPrevious_Click},
                           {m_mdi.mnuEditGotoNext, &mnuEditGotoNext_Click}});
    auto pass = [this](QAction* item, QAction* popupItem) {
        connect(item, &QAction::triggered, this, [popupItem] { popupItem->trigger(); });
    };
    pass(m_mdi.mnuEditCopyRowNormal, m_mdi.mnuPM1CopyRowNormal);
    pass(m_mdi.mnuEditCopyRowExternal, m_mdi.mnuPM1CopyRowExternal);
    pass(m_mdi.mnuEditPasteRow, m_mdi.mnuPM1PasteRow);
    pass(m_mdi.mnuEditDeleteRow, m_mdi.mnuPM1DeleteRow);
    onCommand(this, m_mdi.mnuFilePrint, [this] { mnuFilePrint_Click(m_mdi); });
    onCommand(this, m_mdi.mnuFilePrintWindow, [this] { mnuFilePrintWindow_Click(m_mdi); });
    onCommand(this, m_mdi.mnuFileExportMeals, [] { ExportCurrentRows(CurrentExport::Meals); });
    onCommand(this, m_mdi.mnuFileExportExercises, [] { ExportCurrentRows(CurrentExport::Exercises); });
}

// The grid pop-up's items.
void MenuCommands::connectGridPopup()
{
    connectCommands(this, {{m_mdi.mnuPM1Cut, &CutGridText},
                           {m_mdi.mnuPM1Copy, &CopyGridText},
                           {m_mdi.mnuPM1Paste, &PasteGridText},
                           {m_mdi.mnuPM1CopyRowNormal, &mnuPM1CopyRowNormal_Click},
                           {m_mdi.mnuPM1CopyRowExternal, &mnuPM1CopyRowExternal_Click},
                           {m_mdi.mnuPM1PasteRow, &mnuPM1PasteRow_Click},
                           {m_mdi.mnuPM1DeleteRow, &mnuPM1DeleteRow_Click},
                           {m_mdi.mnuPM1UndoField, &UndoGridText},
                           {m_mdi.mnuPM1UndoRow, &UndoGridRow},
                           {m_mdi.mnuPM1SortAsc, &mnuPM1SortAsc_Click},
                           {m_mdi.mnuPM1SortDesc, &mnuPM1SortDesc_Click}});
}

// Pop-up items that run the menu bar's commands.
void MenuCommands::connectPopupCommands()
{
    auto on = [this](QAction* action, void (MenuCommands::*command)()) {
        onCommand(this, action, [this, command] { (this->*command)(); });
    };
    on(m_mdi.mnuPM1NutTargets, &MenuCommands::mnuSettingsTargets_Click);
    on(m_mdi.mnuPM1NutSelections, &MenuCommands::mnuSettingsNutrients_Click);
    on(m_mdi.mnuPMFoods, &MenuCommands::mnuSettingsFoods_Click);
    onCommand(this, m_mdi.mnuPM2Redraw, [] { charts::mnuPM2Redraw_Click(); });
    onCommand(this, m_mdi.mnuPM2Print, [] { charts::mnuPM2Print_Click(); });
    onCommand(this, m_mdi.mnuPM2Magnify, [] { charts::mnuPM2Magnify_Click(); });
    onCommand(this, m_mdi.mnuPM2Properties, [this] { charts::mnuPM2Properties_Click(&m_mdi); });
    charts::offerChartMenuItems({m_mdi.mnuPM2Redraw, m_mdi.mnuPM2Print, m_mdi.mnuPM2Magnify, m_mdi.mnuPM2Properties});
    on(m_mdi.mnuPM2Recipes, &MenuCommands::mnuSettingsRecipes_Click);
    on(m_mdi.mnuPM2Targets, &MenuCommands::mnuSettingsTargets_Click);
    on(m_mdi.mnuPM2Nutrients, &MenuCommands::mnuSettingsNutrients_Click);
    on(m_mdi.mnuPM3Options, &MenuCommands::mnuPM3Options_Click);
    on(m_mdi.mnuPM3Help, &MenuCommands::mnuPM3Help_Click);
    on(m_mdi.mnuPM3About, &MenuCommands::mnuPM3About_Click);
    on(m_mdi.mnuPM3Tutorial, &MenuCommands::mnuHelpTutorial_Click);
}

// File -----------------------------------------------------------------------------------------

// Backup, restore, the profile administrator and the Settings menu's editors of what profiles
// share are the administrator's in the login mode, whatever the menus show.
void MenuCommands::mnuFileBackup_Click()
{
    if (profiles::AdministratorCommandAllowed())
        showModalWindow(pendingHooks().NewBackupWindow(&m_mdi), &m_mdi);
}

void MenuCommands::mnuFileRestore_Click()
{
    if (profiles::AdministratorCommandAllowed())
        showModalWindow(pendingHooks().NewRestoreWindow(&m_mdi), &m_mdi);
}

void MenuCommands::mnuFileConfigWizard_Click()
{
    runHook(QStringLiteral("StartWiz"), [] { pendingHooks().StartWiz(-1); });
}

void MenuCommands::mnuFileProgramUpdates_Click()
{
    showModalWindow(pendingHooks().NewProgramUpdateWindow(&m_mdi), &m_mdi);
}

void MenuCommands::mnuFileImport_Click() { showModalWindow(pendingHooks().NewImportWindow(&m_mdi), &m_mdi); }

void MenuCommands::mnuFileExport_Click()
{
    runHook(QStringLiteral("ExportData"), [] { pendingHooks().ExportData(); });
}

void MenuCommands::mnuFileProfileAdmin_Click()
{
    if (profiles::ProfileAdministrationAllowed())
        showModalWindow(pendingHooks().NewProfileAdministrator(&m_mdi), &m_mdi);
}

// Nobody is logged on until the log-on window loads a profile: no window goes on showing the last
// profile's data under the log-on window, nor holds it hidden, where a screen reader would still
// read it. The windows taken down are deleted before the log-on window waits (a deletion left to
// the event loop would wait for its answer), and the goal summary panel is made anew for nobody.
void MenuCommands::mnuFileLogOff_Click()
{
    if (!tools::UnloadTools())
        return; // the planner stays with what the data file refused, and the user with it
    charts::UnloadMagnifiedCharts();
    for (QWidget* window : {shellState().CurrentForm.data(), shellState().SpareCalendar.data()}) {
        if (window) {
            window->close();
            window->hide();
            window->deleteLater();
        }
    }
    shellState().SpareCalendar = nullptr;
    core::announceDataChange(core::DataChange::LogOff);
    mainState().CurrentPersonID = QStringLiteral("0");
    m_mdi.ReloadSummaryPanel();
    if (m_mdi.frmMain1 && m_mdi.frmMain1->pnlCrewTitle) {
        m_mdi.frmMain1->pnlCrewTitle->show();
        m_mdi.frmMain1->pnlCrewTitle->raise();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pendingHooks().ApplyCrewRestrictions(QStringLiteral("frmMDI"), &m_mdi);
    pendingHooks().ApplyCrewRestrictions(QStringLiteral("frmMain"), m_mdi.navFrame);
    showModalWindow(pendingHooks().NewLogOnWindow(&m_mdi), &m_mdi);
}

void MenuCommands::mnuLogoff_Click()
{
    if (Modal::messageBox(QStringLiteral("Log off now?"), Buttons::OkCancel, Icon::Question,
                          QStringLiteral("Trimlog Vexa"))
        == Answer::Ok)
        mnuFileLogOff_Click();
}

void MenuCommands::mnuFileExit_Click() { m_mdi.close(); }

void MenuCommands::mnuFileAppUpdate_Click()
{
    runHook(QStringLiteral("CheckForProgramUpdate"), [] { pendingHooks().CheckForProgramUpdate(); });
}

// View -----------------------------------------------------------------------------------------

// The View menu switches without carrying a day; the navigation frame's buttons carry one.
void MenuCommands::showWorkingWindow(const char* name) { ShowForm(QString::fromLatin1(name)); }

void MenuCommands::mnuViewPlan_Click()
{
    if (m_mdi.navFrame)
        m_mdi.navFrame->cmdPlanner->click();
}

// Tools ----------------------------------------------------------------------------------------

void MenuCommands::showTool(int row) { tools::ShowTools(row); }

void MenuCommands::mnuToolsCalculator_Click() { showFailure(platform::OutsidePrograms::startCalculator()); }

// Settings -------------------------------------------------------------------------------------

void MenuCommands::mnuSettingsOptions_Click()
{
    if (profiles::AdministratorCommandAllowed())
        showModalWindow(pendingHooks().NewOptionsWindow(&m_mdi, -1), &m_mdi);
}

void MenuCommands::mnuSettingsFoods_Click()
{
    if (profiles::AdministratorCommandAllowed())
        showModalWindow(pendingHooks().NewFoodsWindow(&m_mdi), &m_mdi);
}

void MenuCommands::mnuSettingsRecipes_Click()
{
    if (profiles::AdministratorCommandAllowed())
        showModalWindow(pendingHooks().NewRecipesWindow(&m_mdi), &m_mdi);
}

void MenuCommands::mnuSettingsTargets_Click()
{
    if (profiles::AdministratorCommandAllowed())
        showModalWindow(pendingHooks().NewNutritionTargetsWindow(&m_mdi), &m_mdi);
}

void MenuCommands::mnuSettingsNutrients_Click()
{
    if (profiles::AdministratorCommandAllowed())
        showModalWindow(pendingHooks().NewNutrientSelectionWindow(&m_mdi), &m_mdi);
}

void MenuCommands::mnuSettingExercises_Click()
{
    if (profiles::AdministratorCommandAllowed())
        showModalWindow(pendingHooks().NewExercisesWindow(&m_mdi), &m_mdi);
}

void MenuCommands::mnuSettingsLinks_Click()
{
    if (profiles::AdministratorCommandAllowed())
        showModalWindow(pendingHooks().NewLinksSetupWindow(&m_mdi), &m_mdi);
}

// The handheld menus ---------------------------------------------------------------------------

void MenuCommands::mnuPPCSync_Click()
{
    runHook(QStringLiteral("RunHandheldSync"), [] { pendingHooks().RunHandheldSync(true); });
}

// The handheld programs come with the program when they come at all.
void MenuCommands::startShippedProgram(const QString& name)
{
    showFailure(platform::OutsidePrograms::startProgram(platform::Paths::shippedFile(name)));
}

void MenuCommands::mnuPPCConfig_Click() { startShippedProgram(QStringLiteral("handcfg")); }

void MenuCommands::mnuPalmConfig_Click() { startShippedProgram(QStringLiteral("tlgccfg")); }

void MenuCommands::mnuPalmReinstall_Click()
{
    if (Modal::messageBox(QStringLiteral("Re-install Palm Files?"), Buttons::YesNo, Icon::Question) == Answer::Yes)
        startShippedProgram(QStringLiteral("tlgpinst"));
}

// Help -----------------------------------------------------------------------------------------

void MenuCommands::mnuHelpHelp_Click() { core::ShowHelp(m_mdi.frmMain1, true, 0); }

void MenuCommands::mnuHelpHowTo_Click() { core::ShowHelp(m_mdi.frmMain1, false, 20); }

// A selector that cannot be started is reported, rather than nothing happening.
void MenuCommands::mnuHelpTutorial_Click() { showFailure(LaunchTutorials()); }

void MenuCommands::mnuHelpTools_Click() { tools::ShowToolsNotice(&m_mdi); }

void MenuCommands::openProductPage(const char* path)
{
    const QString address = productPage(QString::fromLatin1(path));
    if (address.isEmpty()) {
        showWebSiteNotConfigured();
        return;
    }
    if (platform::OutsidePrograms::openOwnWebPage(address).ok())
        return;
    platform::MessageBoxRequest box;
    box.text = QStringLiteral("There was a problem opening your default web browser.  Please click Help for more "
                              "information.");
    box.title = QStringLiteral("Error Opening Web Browser");
    box.icon = Icon::Critical;
    box.onHelp = [this] { core::ShowHelp(&m_mdi, false, 14); };
    Modal::messageBox(box);
}

void MenuCommands::mnuHelpAbout_Click()
{
    mainState().AboutMode = true;
    frmSplash about(&m_mdi);
    Modal::showModal(about, &m_mdi);
}

// The journal pop-up ---------------------------------------------------------------------------

void MenuCommands::mnuPM3Options_Click()
{
    if (profiles::AdministratorCommandAllowed())
        showModalWindow(pendingHooks().NewOptionsWindow(&m_mdi, 5), &m_mdi);
}

void MenuCommands::mnuPM3Help_Click() { core::ShowHelp(&m_mdi, false, 46); }

void MenuCommands::mnuPM3About_Click() { core::ShowHelp(&m_mdi, false, 68); }

} // namespace shell
