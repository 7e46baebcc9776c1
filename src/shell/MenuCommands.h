#pragma once

#include <QObject>

namespace shell {

class frmMDI;

// The commands of the main window's menus. Thin by design: each shows one window, calls one
// procedure or starts one outside program. Commands whose windows or procedures belong to later
// parts go through their hooks and, until those are there, say so in one plain box.
class MenuCommands : public QObject {
    Q_OBJECT
public:
    explicit MenuCommands(frmMDI& mdi);

    // File
    void mnuFileBackup_Click();
    void mnuFileRestore_Click();
    void mnuFileConfigWizard_Click();
    void mnuFileProgramUpdates_Click();
    void mnuFileImport_Click();
    void mnuFileExport_Click();
    void mnuFileProfileAdmin_Click();
    void mnuFileLogOff_Click();
    void mnuLogoff_Click();
    void mnuFileExit_Click();
    void mnuFileAppUpdate_Click();
    // View
    void showWorkingWindow(const char* name);
    void mnuViewPlan_Click();
    // Tools: the tools window on one of its tools (0 goal planner, 1 caloric needs, 2 body fat)
    void showTool(int row);
    void mnuToolsCalculator_Click();
    // Settings
    void mnuSettingsOptions_Click();
    void mnuSettingsFoods_Click();
    void mnuSettingsRecipes_Click();
    void mnuSettingsTargets_Click();
    void mnuSettingsNutrients_Click();
    void mnuSettingExercises_Click();
    void mnuSettingsLinks_Click();
    // The handheld menus
    void mnuPPCSync_Click();
    void mnuPPCConfig_Click();
    void mnuPalmConfig_Click();
    void mnuPalmReinstall_Click();
    // Help
    void mnuHelpHelp_Click();
    void mnuHelpHowTo_Click();
    void mnuHelpTutorial_Click();
    void mnuHelpTools_Click();
    void openProductPage(const char* path);
    void mnuHelpAbout_Click();
    // The journal pop-up's own items
    void mnuPM3Options_Click();
    void mnuPM3Help_Click();
    void mnuPM3About_Click();

private:
    void connectFileMenu();
    void connectViewToolsSettings();
    void connectHandheldAndHelp();
    void connectEditAndPrint();
    void connectGridPopup();
    void connectPopupCommands();
    void startShippedProgram(const QString& name);

    frmMDI& m_mdi;
};

} // namespace shell
