#pragma once

#include <QList>
#include <QMainWindow>

class QAction;
class QMenu;

namespace calendar {
class frmMain1;
}

namespace shell {

class frmMain;
class MenuCommands;

// The main window: the menu bar, the goal summary panel docked along the top, the navigation
// frame docked at the left below it, and one working window in the rest (ShowForm switches it).
// Every way of closing it runs the shut-down.
//
// Sizes are twips, as stored. The window's width and height are its own (the menu bar
// included, the desktop's frame not); the working window's area is the client area right of the
// navigation frame and below the panel, less ViewGap at the bottom.
class frmMDI : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMDI(QWidget* parent = nullptr);
    ~frmMDI() override;

    // Runs once per main window, before it is first shown (the start-up then shows it).
    void MDIForm_Load();
    // False until the docked panels, the view sizes and the first working window are in place;
    // the layout does nothing until then.
    bool LayoutReady = false;

    // The main window's own size and the docked panels', in twips.
    int widthTwips() const;
    int heightTwips() const;
    int panelHeightTwips() const;  // frmMain1
    int frameWidthTwips() const;   // the navigation frame
    int menuBarHeightTwips() const;
    // Where the working window lives (the client area under the menu bar).
    QWidget* mdiClient() const { return m_client; }
    // Places a working window in its area (ShowForm, and every layout).
    void placeWorkingWindow(QWidget* window);
    // Lays the docked panels and the working window out again for the current size.
    void Form_Resize();

    // The Edit menu's three row items off (when the working window changes).
    void DisableEditMenuItems();
    // The goal summary panel made again for the current profile.
    void ReloadSummaryPanel();

    // Commands other windows run.
    void mnuSettingsTargets_Click();
    void mnuSettingsNutrients_Click();
    void mnuSettingsFoods_Click();
    void mnuSettingsRecipes_Click();
    void mnuHelpTutorial_Click();
    void mnuFileProfileAdmin_Click();
    void mnuFileAppUpdate_Click();

    // Docked windows
    calendar::frmMain1* frmMain1 = nullptr; // the goal summary panel
    frmMain* navFrame = nullptr; // the navigation frame (objectName "frmMain")

    // File
    QMenu* mnuFile;
    QAction* mnuFilePrint;
    QAction* mnuFilePrintWindow;
    QAction* mnuFileSep0;
    QAction* mnuFileBackup;
    QAction* mnuFileRestore;
    QAction* mnuFileSep3;
    QAction* mnuFileConfigWizard;
    QAction* mnuFileProgramUpdates;
    QMenu* mnuFileOther;
    QAction* mnuFileImport;
    QAction* mnuFileExport;
    QAction* mnuFileExportMeals;
    QAction* mnuFileExportExercises;
    QAction* mnuFileSep2;
    QAction* mnuFileProfileAdmin;
    QAction* mnuFileLogOff;
    QAction* mnuFileSep4;
    QAction* mnuFileExit;
    QAction* mnuFileAppUpdate;
    // Profiles: its items are the array mnuProfileNames that the profiles' LoadProfilesMenu
    // fills (profiles::mnuProfileNames gives them); element 0 is always there.
    QMenu* mnuProfiles;
    // Edit
    QMenu* mnuEdit;
    QAction* mnuEditUndo;
    QAction* mnuEditUndoRow;
    QAction* mnuEditSep1;
    QAction* mnuEditCut;
    QAction* mnuEditCopy;
    QAction* mnuEditPaste;
    QAction* mnuEditDeleteWeight;
    QAction* mnuEditSep3;
    QMenu* mnuEditCopyRow;
    QAction* mnuEditCopyRowNormal;
    QAction* mnuEditCopyRowExternal;
    QAction* mnuEditPasteRow;
    QAction* mnuEditDeleteRow;
    QAction* mnuEditSep2;
    QMenu* mnuEditGoto;
    QAction* mnuEditGotoPrevious;
    QAction* mnuEditGotoNext;
    // View
    QMenu* mnuView;
    QAction* mnuViewData;
    QAction* mnuViewDiary;
    QAction* mnuViewPlan;
    QAction* mnuViewGraphs;
    QAction* mnuViewLinks;
    // Tools
    QMenu* mnuTools;
    QAction* mnuToolsGoalPlanner;
    QAction* mnuToolsBodyFat;
    QAction* mnuToolsCaloricNeeds;
    QAction* mnuToolsSep1;
    QAction* mnuToolsCalculator;
    // Settings
    QMenu* mnuSettings;
    QAction* mnuSettingsOptions;
    QAction* mnuSettingsSep1;
    QAction* mnuSettingsFoods;
    QAction* mnuSettingsRecipes;
    QAction* mnuSettingsTargets;
    QAction* mnuSettingsNutrients;
    QAction* mnuSettingsSep2;
    QAction* mnuSettingExercises;
    QAction* mnuSettingsLinks;
    // The two handheld menus, both "&Mobile"
    QMenu* mnuPPC;
    QAction* mnuPPCSync;
    QAction* mnuPPCConfig;
    QMenu* mnuPalm;
    QAction* mnuPalmConfig;
    QAction* mnuPalmReinstall;
    // Help
    QMenu* mnuHelp;
    QAction* mnuHelpHelp;
    QAction* mnuHelpTutorial;
    QAction* mnuHelpHowTo;
    QAction* mnuHelpTools;
    QAction* mnuHelpSep;
    QAction* mnuHelpUsersGuide;
    QAction* mnuHelpSupport;
    QAction* mnuHelpMobile;
    QAction* mnuHelpSep2;
    QAction* mnuHelpAbout;
    // The grid pop-up, never on the bar
    QMenu* mnuPM1;
    QAction* mnuPM1Cut;
    QAction* mnuPM1Copy;
    QAction* mnuPM1Paste;
    QMenu* mnuPM1CopyRow;
    QAction* mnuPM1CopyRowNormal;
    QAction* mnuPM1CopyRowExternal;
    QAction* mnuPM1PasteRow;
    QAction* mnuPM1DeleteRow;
    QAction* mnuPM1Sep1;
    QAction* mnuPM1UndoField;
    QAction* mnuPM1UndoRow;
    QAction* mnuPM1Sep2;
    QAction* mnuPM1SortAsc;
    QAction* mnuPM1SortDesc;
    QAction* mnuPM1Sep3;
    QAction* mnuPM1NutTargets;
    QAction* mnuPM1NutSelections;
    // Log Off as a command of the bar itself (multi-profile login mode)
    QAction* mnuLogoff;
    // The chart pop-up
    QMenu* mnuPM2;
    QAction* mnuPM2Redraw;
    QAction* mnuPM2Print;
    QAction* mnuPM2Magnify;
    QAction* mnuPM2Sep1;
    QAction* mnuPM2Properties;
    // The journal pop-up (three of its items carry "PM2" names)
    QMenu* mnuPM3;
    QAction* mnuPMFoods;
    QAction* mnuPM2Recipes;
    QAction* mnuPM3Sep2;
    QAction* mnuPM2Targets;
    QAction* mnuPM2Nutrients;
    QAction* mnuPM3Options;
    QAction* mnuPM3Sep1;
    QAction* mnuPM3Help;
    QAction* mnuPM3About;
    QAction* mnuPM3Tutorial;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The window's QueryUnload: the shut-down.
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    void createFileMenu();
    void createEditMenu();
    void createViewToolsSettingsMenus();
    void createHandheldAndHelpMenus();
    void createPopupMenus();
    void showHandheldMenus(bool palm, bool ppc);

    void LoadCrewMainWindow();
    bool loadFrame(bool loginMode);
    void setTitle(const QString& title);
    void showSplash(bool loginMode);
    void moveToSavedGeometry();
    void dockPanels();
    void setViewSizes();
    void finishLoad();
    void comeToFront();
    void failLoad(const QString& description);
    calendar::frmMain1* newSummaryPanel();

    QWidget* m_client;
    MenuCommands* m_commands;
};

// The main window of this run, or nullptr.
frmMDI* mainWindow();

} // namespace shell
