#include "shell/frmMDI.h"

#include "calendar/Rewards.h"
#include "calendar/frmMain1.h"
#include "core/DataAccess.h"
#include "core/HeldClose.h"
#include "core/LeaveEntry.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/Registry.h"
#include "core/WindowGeometry.h"
#include "core/WindowHelpers.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/ProgramTitle.h"
#include "platform/RequestLog.h"
#include "platform/SettingsKeys.h"
#include "platform/SingleInstance.h"
#include "profiles/ProfileList.h"
#include "profiles/ProfilePassword.h"
#include "profiles/ProfilesMenu.h"
#include "profiles/ProfilesMenuCommands.h"
#include "shell/MenuCommands.h"
#include "shell/PendingCommand.h"
#include "shell/PrevInstance.h"
#include "shell/ProgramEnd.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/ShutDown.h"
#include "shell/WorkingWindow.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "tools/ToolsEntry.h"
#include "units/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <exception>

namespace shell {
namespace {

using core::mainState;
using units::twipsToPx;

constexpr int DefaultWidth = 9525;
constexpr int DefaultHeight = 7095;
constexpr int ViewGapTwips = 210;


QAction* addItem(QMenu* menu, QAction*& member, const char* name, const QString& caption)
{
    member = menu->addAction(caption);
    member->setObjectName(QString::fromLatin1(name));
    return member;
}

QAction* addSeparator(QMenu* menu, QAction*& member, const char* name)
{
    member = menu->addSeparator();
    member->setObjectName(QString::fromLatin1(name));
    return member;
}

QMenu* addMenu(QWidget* parent, QMenu*& member, const char* name, const QString& caption)
{
    member = new QMenu(caption, parent);
    member->setObjectName(QString::fromLatin1(name));
    member->menuAction()->setObjectName(QString::fromLatin1(name));
    return member;
}

QMenu* addSubmenu(QMenu* menu, QMenu*& member, const char* name, const QString& caption)
{
    addMenu(menu, member, name, caption);
    menu->addMenu(member);
    return member;
}

QMenu* addBarMenu(QMenuBar* bar, QMenu*& member, const char* name, const QString& caption)
{
    addMenu(bar, member, name, caption);
    bar->addMenu(member);
    return member;
}

} // namespace

frmMDI* mainWindow() { return shellState().MainWindow; }

frmMDI::frmMDI(QWidget* parent)
    : QMainWindow(parent)
    , m_client(new QWidget(this))
{
    setObjectName(QStringLiteral("frmMDI"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(platform::Paths::shippedFile(QStringLiteral("trimlog.png"))));
    m_client->setObjectName(QStringLiteral("mdiClient"));
    setCentralWidget(m_client);
    createMenus();
    m_commands = new MenuCommands(*this);
    shellState().MainWindow = this;
    core::watchMenuBarLeaves();
    core::askBeforeDroppingBoundEdits();
}

frmMDI::~frmMDI() = default;

// Menus --------------------------------------------------------------------------------------

void frmMDI::createMenus()
{
    createFileMenu();
    addBarMenu(menuBar(), mnuProfiles, "mnuProfiles", QStringLiteral("&Profiles"));
    QAction* first = mnuProfiles->addAction(QString());
    first->setObjectName(QStringLiteral("mnuProfileNames"));
    connect(first, &QAction::triggered, this, [] { profiles::mnuProfileNames_Click(0); });
    profiles::setProfilesMenu(mnuProfiles);
    createEditMenu();
    createViewToolsSettingsMenus();
    createHandheldAndHelpMenus();
    createPopupMenus();
}

void frmMDI::createFileMenu()
{
    QMenu* m = addBarMenu(menuBar(), mnuFile, "mnuFile", QStringLiteral("&File"));
    addItem(m, mnuFilePrint, "mnuFilePrint", QStringLiteral("&Print"));
    addItem(m, mnuFilePrintWindow, "mnuFilePrintWindow", QStringLiteral("Print &Window"));
    addSeparator(m, mnuFileSep0, "mnuFileSep0");
    addItem(m, mnuFileBackup, "mnuFileBackup", QStringLiteral("&Backup Data..."));
    addItem(m, mnuFileRestore, "mnuFileRestore", QStringLiteral("&Restore Data..."));
    addSeparator(m, mnuFileSep3, "mnuFileSep3");
    addItem(m, mnuFileConfigWizard, "mnuFileConfigWizard", QStringLiteral("&Config. Wizard..."))->setVisible(false);
    addItem(m, mnuFileProgramUpdates, "mnuFileProgramUpdates", QStringLiteral("Program &Updates..."));
    QMenu* other = addSubmenu(m, mnuFileOther, "mnuFileOther", QStringLiteral("Other Tools"));
    addItem(other, mnuFileImport, "mnuFileImport", QStringLiteral("&Import From Trial/Previous Version..."));
    addItem(other, mnuFileExport, "mnuFileExport", QStringLiteral("Export &Weight Loss and Notes Data..."));
    addItem(other, mnuFileExportMeals, "mnuFileExportMeals", QStringLiteral("Export Current &Meals Data..."))
        ->setEnabled(false);
    addItem(other, mnuFileExportExercises, "mnuFileExportExercises", QStringLiteral("Export Current &Exercise Data..."))
        ->setEnabled(false);
    addSeparator(m, mnuFileSep2, "mnuFileSep2");
    addItem(m, mnuFileProfileAdmin, "mnuFileProfileAdmin", QStringLiteral("Profile Administrator..."))->setVisible(false);
    addItem(m, mnuFileLogOff, "mnuFileLogOff", QStringLiteral("Log Off"))->setVisible(false);
    addSeparator(m, mnuFileSep4, "mnuFileSep4")->setVisible(false);
    addItem(m, mnuFileExit, "mnuFileExit", QStringLiteral("E&xit"));
    addItem(m, mnuFileAppUpdate, "mnuFileAppUpdate", QStringLiteral("AppUpdate"));
    mnuFileAppUpdate->setVisible(false);
    mnuFileAppUpdate->setEnabled(false);
}

void frmMDI::createEditMenu()
{
    QMenu* m = addBarMenu(menuBar(), mnuEdit, "mnuEdit", QStringLiteral("&Edit"));
    addItem(m, mnuEditUndo, "mnuEditUndo", QStringLiteral("&Undo Field"));
    addItem(m, mnuEditUndoRow, "mnuEditUndoRow", QStringLiteral("Undo &Row"));
    addSeparator(m, mnuEditSep1, "mnuEditSep1");
    addItem(m, mnuEditCut, "mnuEditCut", QStringLiteral("Cu&t"));
    addItem(m, mnuEditCopy, "mnuEditCopy", QStringLiteral("&Copy"));
    addItem(m, mnuEditPaste, "mnuEditPaste", QStringLiteral("&Paste"));
    addItem(m, mnuEditDeleteWeight, "mnuEditDeleteWeight", QStringLiteral("De&lete Weight"));
    addSeparator(m, mnuEditSep3, "mnuEditSep3");
    QMenu* copyRow = addSubmenu(m, mnuEditCopyRow, "mnuEditCopyRow", QStringLiteral("C&opy Row(s)"));
    mnuEditCopyRow->menuAction()->setEnabled(false);
    addItem(copyRow, mnuEditCopyRowNormal, "mnuEditCopyRowNormal", QStringLiteral("&Normal Copy"));
    addItem(copyRow, mnuEditCopyRowExternal, "mnuEditCopyRowExternal", QStringLiteral("&For External Use"));
    addItem(m, mnuEditPasteRow, "mnuEditPasteRow", QStringLiteral("P&aste Row(s)"))->setEnabled(false);
    addItem(m, mnuEditDeleteRow, "mnuEditDeleteRow", QStringLiteral("&Delete Row(s)"))->setEnabled(false);
    addSeparator(m, mnuEditSep2, "mnuEditSep2");
    QMenu* go = addSubmenu(m, mnuEditGoto, "mnuEditGoto", QStringLiteral("GoTo"));
    addItem(go, mnuEditGotoPrevious, "mnuEditGotoPrevious", QStringLiteral("Pre&vious Month"));
    addItem(go, mnuEditGotoNext, "mnuEditGotoNext", QStringLiteral("Ne&xt Month"));
}

void frmMDI::createViewToolsSettingsMenus()
{
    QMenu* v = addBarMenu(menuBar(), mnuView, "mnuView", QStringLiteral("&View"));
    addItem(v, mnuViewData, "mnuViewData", QStringLiteral("&Calendar..."));
    addItem(v, mnuViewDiary, "mnuViewDiary", QStringLiteral("&Journal..."));
    addItem(v, mnuViewPlan, "mnuViewPlan", QStringLiteral("&Planner..."));
    addItem(v, mnuViewGraphs, "mnuViewGraphs", QStringLiteral("C&harts..."));
    addItem(v, mnuViewLinks, "mnuViewLinks", QStringLiteral("&Links..."));

    QMenu* t = addBarMenu(menuBar(), mnuTools, "mnuTools", QStringLiteral("&Tools"));
    addItem(t, mnuToolsGoalPlanner, "mnuToolsGoalPlanner", QStringLiteral("&Goal Planner..."));
    addItem(t, mnuToolsBodyFat, "mnuToolsBodyFat", QStringLiteral("&Body Fat Assessment..."));
    addItem(t, mnuToolsCaloricNeeds, "mnuToolsCaloricNeeds", QStringLiteral("Caloric &Needs Estimator..."));
    addSeparator(t, mnuToolsSep1, "mnuToolsSep1");
    addItem(t, mnuToolsCalculator, "mnuToolsCalculator", QStringLiteral("&Calculator..."));

    QMenu* s = addBarMenu(menuBar(), mnuSettings, "mnuSettings", QStringLiteral("&Settings"));
    addItem(s, mnuSettingsOptions, "mnuSettingsOptions", QStringLiteral("&Program Options..."));
    addSeparator(s, mnuSettingsSep1, "mnuSettingsSep1");
    addItem(s, mnuSettingsFoods, "mnuSettingsFoods", QStringLiteral("&Foods and Meals..."));
    addItem(s, mnuSettingsRecipes, "mnuSettingsRecipes", QStringLiteral("&Recipes..."));
    addItem(s, mnuSettingsTargets, "mnuSettingsTargets", QStringLiteral("Nutritional &Targets..."));
    addItem(s, mnuSettingsNutrients, "mnuSettingsNutrients", QStringLiteral("&Nutrient Selections..."));
    addSeparator(s, mnuSettingsSep2, "mnuSettingsSep2");
    addItem(s, mnuSettingExercises, "mnuSettingExercises", QStringLiteral("&Exercises and Activities..."));
    addItem(s, mnuSettingsLinks, "mnuSettingsLinks", QStringLiteral("&Links to Web Sites..."));
}

void frmMDI::createHandheldAndHelpMenus()
{
    // Hidden until their handhelds are found (showHandheldMenus).
    QMenu* ppc = addBarMenu(menuBar(), mnuPPC, "mnuPPC", QStringLiteral("Mobile"));
    addItem(ppc, mnuPPCSync, "mnuPPCSync", QStringLiteral("&Synchronize Now"));
    addItem(ppc, mnuPPCConfig, "mnuPPCConfig", QStringLiteral("&Configure"));
    mnuPPC->menuAction()->setVisible(false);
    QMenu* palm = addBarMenu(menuBar(), mnuPalm, "mnuPalm", QStringLiteral("Mobile"));
    addItem(palm, mnuPalmConfig, "mnuPalmConfig", QStringLiteral("&Configure"));
    addItem(palm, mnuPalmReinstall, "mnuPalmReinstall", QStringLiteral("Re-install Handheld Files"));
    mnuPalm->menuAction()->setVisible(false);

    QMenu* h = addBarMenu(menuBar(), mnuHelp, "mnuHelp", QStringLiteral("&Help"));
    addItem(h, mnuHelpHelp, "mnuHelpHelp", QStringLiteral("Trimlog Vexa &Help"));
    addItem(h, mnuHelpTutorial, "mnuHelpTutorial", QStringLiteral("Quick &Tutorials..."));
    addItem(h, mnuHelpHowTo, "mnuHelpHowTo", QStringLiteral("How To..."));
    addItem(h, mnuHelpTools, "mnuHelpTools", QStringLiteral("About the T&ools..."));
    addSeparator(h, mnuHelpSep, "mnuHelpSep");
    addItem(h, mnuHelpUsersGuide, "mnuHelpUsersGuide", QStringLiteral("&Download Electronic User's Guide"));
    addItem(h, mnuHelpSupport, "mnuHelpSupport", QStringLiteral("&Go to the Online Support Center..."));
    addItem(h, mnuHelpMobile, "mnuHelpMobile", QStringLiteral("&Learn About TLG Mobile for Handheld PDAs (online)..."));
    addSeparator(h, mnuHelpSep2, "mnuHelpSep2");
    addItem(h, mnuHelpAbout, "mnuHelpAbout", QStringLiteral("&About Trimlog Vexa..."));
}

// The three pop-ups stand on the bar, never shown there; windows open them at the pointer. Their
// titles have no access key: Qt takes one for every title of the bar, shown or not.
// Log Off stands between them as a command of the bar itself.
void frmMDI::createPopupMenus()
{
    QMenu* pm1 = addBarMenu(menuBar(), mnuPM1, "mnuPM1", QStringLiteral("PopupMenu1"));
    addItem(pm1, mnuPM1Cut, "mnuPM1Cut", QStringLiteral("Cut"));
    addItem(pm1, mnuPM1Copy, "mnuPM1Copy", QStringLiteral("Copy"));
    addItem(pm1, mnuPM1Paste, "mnuPM1Paste", QStringLiteral("Paste"));
    QMenu* copyRow = addSubmenu(pm1, mnuPM1CopyRow, "mnuPM1CopyRow", QStringLiteral("Copy Row(s)"));
    addItem(copyRow, mnuPM1CopyRowNormal, "mnuPM1CopyRowNormal", QStringLiteral("Normal Copy"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    addItem(copyRow, mnuPM1CopyRowExternal, "mnuPM1CopyRowExternal", QStringLiteral("For External Use"))
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    addItem(pm1, mnuPM1PasteRow, "mnuPM1PasteRow", QStringLiteral("Paste Row(s)"));
    addItem(pm1, mnuPM1DeleteRow, "mnuPM1DeleteRow", QStringLiteral("Delete Row(s)"));
    addSeparator(pm1, mnuPM1Sep1, "mnuPM1Sep1");
    addItem(pm1, mnuPM1UndoField, "mnuPM1UndoField", QStringLiteral("Undo Field"));
    addItem(pm1, mnuPM1UndoRow, "mnuPM1UndoRow", QStringLiteral("Undo Row"));
    addSeparator(pm1, mnuPM1Sep2, "mnuPM1Sep2")->setVisible(false);
    addItem(pm1, mnuPM1SortAsc, "mnuPM1SortAsc", QStringLiteral("Sort Ascending"))->setVisible(false);
    addItem(pm1, mnuPM1SortDesc, "mnuPM1SortDesc", QStringLiteral("Sort Descending"))->setVisible(false);
    addSeparator(pm1, mnuPM1Sep3, "mnuPM1Sep3");
    addItem(pm1, mnuPM1NutTargets, "mnuPM1NutTargets", QStringLiteral("Nutritional Targets..."));
    addItem(pm1, mnuPM1NutSelections, "mnuPM1NutSelections", QStringLiteral("Nutrient Selections..."));
    mnuPM1->menuAction()->setVisible(false);

    mnuLogoff = menuBar()->addAction(QStringLiteral("Log Off"));
    mnuLogoff->setObjectName(QStringLiteral("mnuLogoff"));
    mnuLogoff->setVisible(false);

    QMenu* pm2 = addBarMenu(menuBar(), mnuPM2, "mnuPM2", QStringLiteral("PopupMenu2"));
    addItem(pm2, mnuPM2Redraw, "mnuPM2Redraw", QStringLiteral("&Redraw"));
    addItem(pm2, mnuPM2Print, "mnuPM2Print", QStringLiteral("&Print"));
    addItem(pm2, mnuPM2Magnify, "mnuPM2Magnify", QStringLiteral("&Magnify"));
    addSeparator(pm2, mnuPM2Sep1, "mnuPM2Sep1");
    addItem(pm2, mnuPM2Properties, "mnuPM2Properties", QStringLiteral("Pr&operties"));
    mnuPM2->menuAction()->setVisible(false);

    QMenu* pm3 = addBarMenu(menuBar(), mnuPM3, "mnuPM3", QStringLiteral("PopupMenu3"));
    addItem(pm3, mnuPMFoods, "mnuPMFoods", QStringLiteral("View/Edit the &Foods Database"));
    addItem(pm3, mnuPM2Recipes, "mnuPM2Recipes", QStringLiteral("View/Edit My &Recipes"));
    addSeparator(pm3, mnuPM3Sep2, "mnuPM3Sep2");
    addItem(pm3, mnuPM2Targets, "mnuPM2Targets", QStringLiteral("Change My Daily &Targets"));
    addItem(pm3, mnuPM2Nutrients, "mnuPM2Nutrients", QStringLiteral("Show Different &Nutrients"));
    addItem(pm3, mnuPM3Options, "mnuPM3Options", QStringLiteral("View Journal &Options"));
    addSeparator(pm3, mnuPM3Sep1, "mnuPM3Sep1");
    addItem(pm3, mnuPM3Help, "mnuPM3Help", QStringLiteral("Get &Help for the Meals Journal"));
    addItem(pm3, mnuPM3About, "mnuPM3About", QStringLiteral("&Learn About Foods and Nutrients"));
    addItem(pm3, mnuPM3Tutorial, "mnuPM3Tutorial", QStringLiteral("Take a &Quick Tutorial"));
    mnuPM3->menuAction()->setVisible(false);
}

void frmMDI::DisableEditMenuItems()
{
    mnuEditCopyRow->menuAction()->setEnabled(false);
    mnuEditPasteRow->setEnabled(false);
    mnuEditDeleteRow->setEnabled(false);
}

void frmMDI::mnuSettingsTargets_Click() { m_commands->mnuSettingsTargets_Click(); }
void frmMDI::mnuSettingsNutrients_Click() { m_commands->mnuSettingsNutrients_Click(); }
void frmMDI::mnuSettingsFoods_Click() { m_commands->mnuSettingsFoods_Click(); }
void frmMDI::mnuSettingsRecipes_Click() { m_commands->mnuSettingsRecipes_Click(); }
void frmMDI::mnuHelpTutorial_Click() { m_commands->mnuHelpTutorial_Click(); }
void frmMDI::mnuFileProfileAdmin_Click() { m_commands->mnuFileProfileAdmin_Click(); }
void frmMDI::mnuFileAppUpdate_Click() { m_commands->mnuFileAppUpdate_Click(); }

// Sizes --------------------------------------------------------------------------------------

int frmMDI::widthTwips() const { return units::pxToTwips(width()); }

int frmMDI::heightTwips() const { return units::pxToTwips(height()); }

int frmMDI::panelHeightTwips() const { return frmMain1 ? units::pxToTwips(frmMain1->height()) : 0; }

int frmMDI::frameWidthTwips() const { return navFrame ? units::pxToTwips(navFrame->width()) : 0; }

// Before the window is first shown the bar has not been laid out yet: its size hint stands in.
int frmMDI::menuBarHeightTwips() const
{
    const QMenuBar* bar = menuBar();
    if (bar->isNativeMenuBar() || bar->isHidden())
        return 0;
    return units::pxToTwips(isVisible() ? bar->height() : bar->sizeHint().height());
}

void frmMDI::placeWorkingWindow(QWidget* window)
{
    const core::MainState& m = mainState();
    window->setGeometry(units::twipsToPx(frameWidthTwips(), panelHeightTwips(), m.ViewAreaWidth, m.ViewAreaHeight));
}

// Load ---------------------------------------------------------------------------------------

void frmMDI::setTitle(const QString& title)
{
    platform::setProgramTitle(title);
    setWindowTitle(title);
}

void frmMDI::MDIForm_Load()
{
    const core::MainState& m = mainState();
    LayoutReady = false;
    if (m.Crew) {
        mnuFileProfileAdmin->setVisible(true);
        mnuFileSep4->setVisible(true);
    }
    if (m.CrewLoginMode) {
        LoadCrewMainWindow();
        return;
    }
    setTitle(m.Lumara ? QStringLiteral("Trimlog Vexa LUMARA Edition 2.7") : QStringLiteral("Trimlog Vexa 2.7"));
    try {
        if (!loadFrame(false))
            return;
        ShowForm(nullptr, QString::fromLatin1(CalendarName));
    } catch (const std::exception& error) {
        failLoad(QString::fromLocal8Bit(error.what()));
        return;
    }
    finishLoad();
}

// The steps the ordinary load and the login-mode variant share, up to the view sizes. False when
// the load ends here (the data file is gone).
bool frmMDI::loadFrame(bool loginMode)
{
    core::MainState& m = mainState();
    // The start handed over already when another copy holds the data folder; this copy holds it.
    connect(&singleInstance(), &platform::SingleInstance::activationRequested, this, &frmMDI::comeToFront,
            Qt::UniqueConnection);
    if (!QFileInfo::exists(core::mainDbFile())) {
        platform::Modal::messageBox(QStringLiteral("The program was unable to find the data file: ")
                                        + core::mainDbFile()
                                        + QStringLiteral(".  The program cannot start without this file."),
                                    platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Trimlog"));
        EndProgram();
        return false;
    }
    // Placed before the splash, whose showing makes the main window's native window: one made
    // before its place is known stands by its inside, a title bar higher.
    moveToSavedGeometry();
    if (!m.Restarting && core::options().ShowSplash)
        showSplash(loginMode);
    m.ViewGap = ViewGapTwips;
    if (!loginMode) {
        profiles::CheckProfilePassword(m.CurrentPersonID, true);
        if (!m.PasswordAccepted)
            m.CurrentPersonID = QStringLiteral("-2");
    }
    dockPanels();
    if (loginMode) {
        core::pendingHooks().ApplyCrewRestrictions(QStringLiteral("frmMain"), navFrame);
        if (frmMain1->pnlCrewTitle) {
            frmMain1->pnlCrewTitle->show();
            frmMain1->pnlCrewTitle->raise();
        }
    }
    shellState().CurrentForm = nullptr;
    m.CurrentFormName = loginMode ? QString::fromLatin1(CalendarName) : QStringLiteral("frmCalendar");
    setViewSizes();
    return true;
}

// The splash stands over the main window until its own timer (or a click) closes it: the load
// no longer lets the screen repaint in its middle, so closing it here would mean it is never seen.
void frmMDI::showSplash(bool loginMode)
{
    auto* splash = new frmSplash(loginMode ? nullptr : this);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    shellState().Splash = splash;
    splash->show();
    if (loginMode)
        core::MakeTopMost(splash);
}

void frmMDI::moveToSavedGeometry()
{
    const core::WindowGeometry& g = core::windowGeometry();
    core::placeRememberedWindow(this, g.MainLeft, g.MainTop, g.MainWidth, g.MainHeight);
}

// The goal summary panel for the current profile, sized to its own height.
calendar::frmMain1* frmMDI::newSummaryPanel()
{
    auto* panel = new calendar::frmMain1(m_client);
    panel->Form_Load();
    connect(panel, &calendar::frmMain1::profileSelectionRequested, this,
            [] { core::pendingHooks().ShowCrewSelectProfile(); });
    const int hinted = panel->sizeHint().height();
    panel->setGeometry(0, 0, width(), hinted > 0 ? hinted : twipsToPx(calendar::frmMain1::DesignHeight));
    panel->show();
    return panel;
}

// The goal summary panel across the top, the navigation frame at the left below it.
void frmMDI::dockPanels()
{
    frmMain1 = newSummaryPanel();
    navFrame = new frmMain(m_client);
    navFrame->Form_Load();
    navFrame->setGeometry(0, frmMain1->height(), twipsToPx(frmMain::DesignWidth), navFrame->height());
    navFrame->show();
}

void frmMDI::setViewSizes()
{
    core::MainState& m = mainState();
    const int client = heightTwips() - menuBarHeightTwips();
    m.ViewAreaWidth = widthTwips() - frameWidthTwips();
    m.ViewAreaHeight = client - panelHeightTwips() - m.ViewGap;
    m.DesignViewHeight = DefaultHeight - menuBarHeightTwips() - panelHeightTwips() - m.ViewGap;
    m.DesignViewWidth = DefaultWidth - frameWidthTwips();
}

// From here on a failing step is passed over.
void frmMDI::finishLoad()
{
    core::MainState& m = mainState();
    if (!m.Restarting && m.CurrentPersonID.trimmed().toDouble() == 1)
        core::pendingHooks().StartWiz(0);
    profiles::LoadProfileList();
    profiles::LoadProfilesMenu();
    m.ToolsOpen = false;
    LayoutReady = true;
    setMinimumSize(twipsToPx(DefaultWidth), twipsToPx(DefaultHeight));
    Form_Resize();
    showHandheldMenus(!core::LookupValue(QStringLiteral("MealID"), QStringLiteral("palm_selected_meals"), QString()).isEmpty(),
                      m.PPCInstalled);
}

// A title of the menu bar holds its access key even while hidden (Qt takes one for every title),
// so a handheld menu takes its key only when shown; with both shown the second takes the "o".
void frmMDI::showHandheldMenus(bool palm, bool ppc)
{
    mnuPPC->menuAction()->setText(ppc ? QStringLiteral("&Mobile") : QStringLiteral("Mobile"));
    mnuPalm->menuAction()->setText(!palm ? QStringLiteral("Mobile") : ppc ? QStringLiteral("M&obile") : QStringLiteral("&Mobile"));
    if (palm)
        mnuPalm->menuAction()->setVisible(true);
    if (ppc)
        mnuPPC->menuAction()->setVisible(true);
}

void frmMDI::failLoad(const QString& description)
{
    platform::Modal::messageBox(QStringLiteral("An error occurred while loading the program."), platform::Buttons::Ok,
                                platform::Icon::Critical, QStringLiteral("Error Loading Program"));
    core::LogError(QStringLiteral("frmMDI"), QStringLiteral("MDIForm_Load"), description);
}

// The multi-profile edition's login mode: the frame without a working window, then the log-on
// window. No password prompt, wizard, Profiles menu, tutorial or handheld menus here.
void frmMDI::LoadCrewMainWindow()
{
    core::MainState& m = mainState();
    LayoutReady = false;
    m.CurrentPersonID = QStringLiteral("0");
    core::pendingHooks().ApplyCrewRestrictions(QStringLiteral("frmMDI"), this);
    const QString crewTitle = core::GetSettingString(platform::keys::ProgramKey, platform::keys::CrewTitle);
    setTitle(crewTitle.isEmpty() ? QStringLiteral("Trimlog Vexa 2.7") : crewTitle);
    try {
        if (!loadFrame(true))
            return;
    } catch (const std::exception& error) {
        failLoad(QString::fromLocal8Bit(error.what()));
        return;
    }
    m.ToolsOpen = false;
    LayoutReady = true;
    setMinimumSize(twipsToPx(DefaultWidth), twipsToPx(DefaultHeight));
    Form_Resize();
    showModalWindow(core::pendingHooks().NewLogOnWindow(this), this);
}

// A later copy of the program asked this one to come forward.
void frmMDI::comeToFront()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void frmMDI::ReloadSummaryPanel()
{
    QWidget* old = frmMain1;
    frmMain1 = newSummaryPanel();
    if (old) {
        old->close();
        old->hide();
        old->deleteLater();
    }
    Form_Resize();
}

// Layout -------------------------------------------------------------------------------------

void frmMDI::Form_Resize()
{
    if (isMinimized() || !LayoutReady || !frmMain1 || !navFrame)
        return;
    core::MainState& m = mainState();
    const int clientHeight = heightTwips() - menuBarHeightTwips();
    frmMain1->setGeometry(0, 0, width(), frmMain1->height());
    const int frameHeight = twipsToPx(clientHeight - panelHeightTwips());
    navFrame->setGeometry(0, frmMain1->height(), navFrame->width(), frameHeight);
    navFrame->setEdgeHeight(frameHeight);
    m.ViewAreaWidth = widthTwips() - frameWidthTwips();
    m.ViewAreaHeight = clientHeight - panelHeightTwips() - m.ViewGap;
    if (QWidget* working = shellState().CurrentForm)
        working->setGeometry(QRect(working->pos(), units::twipsToPx(m.ViewAreaWidth, m.ViewAreaHeight)));
    core::windowGeometry().MainWindowState = isMaximized() ? 2 : 0;
}

void frmMDI::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMDI::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

// Every way of closing the window ends here. The close stops while what is being typed is refused
// (told, to be put right) or while it cannot be written and the user chose to stay or try again.
void frmMDI::closeEvent(QCloseEvent* event)
{
    const calendar::RewardsWithheld closing; // what the close stores earns no window to wait on
    if (!mainState().Restarting && (!leaveToClose() || !tools::UnloadTools())) {
        platform::noteRequest(QStringLiteral("the main window's close is held by what was typed"));
        event->ignore();
        return;
    }
    platform::noteRequest(mainState().Restarting ? QStringLiteral("the main window closes for a restart")
                                                 : QStringLiteral("the main window's close runs the shut-down"));
    QueryUnload(*this);
    event->accept();
}

} // namespace shell
