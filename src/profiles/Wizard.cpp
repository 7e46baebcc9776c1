#include "profiles/Wizard.h"

#include "core/DesktopHelpers.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "platform/Database.h"
#include "platform/Modal.h"
#include "platform/SqlParams.h"
#include "profiles/ProfileRows.h"
#include "profiles/ProfileSwitch.h"
#include "profiles/ProfilesMenu.h"
#include "profiles/frmWizard.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>

namespace profiles {

namespace {

WizardState g_state;

// A profile is set up once it has a goal and at least one weight.
bool profileIsSetUp(const QString& personId)
{
    platform::Database& db = core::MainDB();
    const platform::SqlParams id{personId.toLongLong()};
    const QVariant goal = db.scalar(QStringLiteral("SELECT Goal FROM people WHERE PersonID = ?"), id);
    const int weights = db.scalar(QStringLiteral("SELECT count(*) FROM weight_loss WHERE PersonID = ?"), id).toInt();
    return !goal.isNull() && goal.toString() != QLatin1String("") && weights > 0;
}

void afterWizard(frmWizard::Outcome outcome)
{
    if (outcome == frmWizard::Outcome::Skipped) {
        QApplication::processEvents();
        LoadData(QStringLiteral("-2"));
        LoadProfilesMenu();
    } else if (outcome == frmWizard::Outcome::Finished) {
        // CloseWizard: the window is gone; the profile the run leaves current is loaded.
        LoadData(core::mainState().CurrentPersonID);
    }
}

} // namespace

WizardState& wizardState() { return g_state; }
void resetWizardState() { g_state = WizardState{}; }

void AddWizardPage(int step)
{
    WizardState& w = g_state;
    w.WizardPages.append(w.WizardPages.isEmpty() ? step : w.WizardPages.last() + step);
    w.WizardPageCount = static_cast<int>(w.WizardPages.size());
}

void BuildWizardPages()
{
    g_state.WizardPages.clear();
    g_state.WizardPageCount = 0;
    for (int i = 0; i < 3; ++i)
        AddWizardPage(1);
    if (realProfileExists().value_or(false))
        return;
    AddWizardPage(1);
    if (core::GetNumColors() > 256)
        AddWizardPage(1);
}

int NextPageIndex(int index) { return index == g_state.WizardPageCount ? index : index + 1; }
int PrevPageIndex(int index) { return index == 1 ? 1 : index - 1; }

void StartWiz(int mode)
{
    core::MainState& state = core::mainState();
    if (mode == 0 && profileIsSetUp(state.CurrentPersonID))
        return;
    resetWizardState();
    BuildWizardPages();
    g_state.WizardPageIndex = 1;

    // No parent: the window that is active at start-up (the splash) may go while the wizard runs.
    frmWizard window;
    window.cmdBack->setEnabled(false);
    window.Frame3->setVisible(true);
    if (state.WizardAddProfile) {
        g_state.NewProfileID = QStringLiteral("0");
        window.WizardNext(1);
    }
    platform::Modal::showModal(window);
    const frmWizard::Outcome outcome = window.outcome();
    afterWizard(outcome);
}

void installWizardHooks()
{
    core::pendingHooks().StartWiz = [](int mode) { StartWiz(mode); };
}

} // namespace profiles
