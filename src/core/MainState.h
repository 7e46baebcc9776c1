#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace core {

// One entry of the Profiles menu's list: a real profile by id and name.
struct ProfileEntry {
    int PersonID = 0;
    QString PersonName;
};

// The program-wide values the start-up and the main window share. Everything starts as zero,
// false or empty, as at process start; nothing here is saved except where a procedure says so.
// Window references and the state of later parts (rewards, chart series, the add dialogs' values,
// copied rows) live with the parts that own them.
struct MainState {
    // Start-up paths and flags
    QString ErrorLogPath; // empty until the start-up sets it: log lines are lost before then
    bool Restarting = false;
    bool AboutMode = false;
    bool WizardAddProfile = false;
    // The data file as a restore left it after judging it whole (its path, size and times): the
    // next start spares its own lesser check on that file, once.
    QString DataFileJudgedWhole;

    // Keyboard and locale
    bool DecimalComma = false;
    bool KeypadDecimal = false;

    // Edition and handheld switches
    bool Crew = false;
    bool CrewLoginMode = false;
    bool CrewSponsor = false;
    bool PPCInstalled = false;
    bool ActiveSyncOnExit = false;
    bool Lumara = false;

    // Current profile; the id is text, written unquoted into SQL by code
    QString CurrentPersonID;
    QString LastPersonID;
    int BackColor = 0; // &HBBGGRR
    int NutTargetID = 0;
    bool PasswordAccepted = false;
    QList<ProfileEntry> ProfileList;
    int ProfileCount = 0;
    QDate FirstWeightDate;
    QDate LastWeightDate;

    // Working window
    QString CurrentFormName;
    int ViewGap = 0;
    int ViewAreaWidth = 0;
    int ViewAreaHeight = 0;
    int DesignViewWidth = 0;
    int DesignViewHeight = 0;
    int LastViewWidth = 0;
    int LastViewHeight = 0;

    // Open-window flags
    bool QuickDiaryOpen = false;
    bool ToolsOpen = false;
    bool SetupFormOpen = false;
    bool RecipesOpen = false;

    // Day and date entry
    QDate ActiveDate;
    bool NavButtonPressed = false;

    // Edit and pop-up targets
    QString PopupColumn;
};

MainState& mainState();
void resetMainState();

} // namespace core
