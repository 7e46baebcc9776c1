#include "profiles/ProfilesMenuCommands.h"

#include "core/LeaveEntry.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "platform/Modal.h"
#include "profiles/ProfileList.h"
#include "profiles/ProfileRows.h"
#include "profiles/ProfileSwitch.h"
#include "profiles/ProfilesMenu.h"

#include <QApplication>
#include <QObject>

namespace profiles {
namespace {

void switchTo(const QString& personId)
{
    LoadData(personId);
    checkCurrentProfile();
}

void welcome(const QString& text, const QString& title)
{
    platform::Modal::messageBox(text, platform::Buttons::Ok, platform::Icon::Information, title);
}

void openSampleProfile1()
{
    switchTo(QStringLiteral("-2"));
    welcome(QObject::tr("This sample profile demonstrates a one month period of weight loss, while also logging "
                        "meals, exercises, measurements, and notes in the Journal."),
            QObject::tr("Welcome to Sample Profile 1"));
}

void openSampleProfile2()
{
    switchTo(QStringLiteral("-1"));
    welcome(QObject::tr("This sample profile demonstrates weight loss over a 7 month period of time.  This is an "
                        "example of using Trimlog Vexa at its simplest level, with no journal entries.  The weight "
                        "loss charts are interesting to see here, since they contain several months of data."),
            QObject::tr("Welcome to Sample Profile 2"));
}

// The wizard makes profile 1 while there is none; once a real profile exists it adds another
// (when the profiles cannot be read, adding is the choice that cannot overwrite one).
void createNewProfile()
{
    core::MainState& state = core::mainState();
    if (realProfileExists() == false) {
        state.WizardAddProfile = false;
        state.CurrentPersonID = QStringLiteral("1");
    } else {
        state.WizardAddProfile = true;
    }
    core::pendingHooks().StartWiz(-1);
    state.WizardAddProfile = false;
    LoadProfileList();
    LoadProfilesMenu();
    const QString madeCurrent = state.CurrentPersonID;
    LoadData(madeCurrent);
}

void crewCommand(int index)
{
    if (index == 0)
        core::pendingHooks().ShowCrewSelectProfile();
    else if (index == 1)
        core::pendingHooks().ShowCrewProfileAdmin();
}

} // namespace

void mnuProfileNames_Click(int index)
{
    // A menu command takes no focus: what is being typed in the window it came from is left first.
    if (!core::leaveFocusedEntry(QApplication::activeWindow()))
        return;
    const core::MainState& state = core::mainState();
    if (state.Crew && !state.CrewLoginMode) {
        crewCommand(index);
        return;
    }
    const int n = state.ProfileCount;
    if (index >= 0 && index < n && index < state.ProfileList.size())
        switchTo(QString::number(state.ProfileList[index].PersonID));
    else if (index == n + 1)
        openSampleProfile1();
    else if (index == n + 2)
        openSampleProfile2();
    else if (index == n + 4)
        createNewProfile();
    else if (index == n + 5)
        core::pendingHooks().EditProfiles();
}

} // namespace profiles
