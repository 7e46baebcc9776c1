#pragma once

#include <QList>
#include <QString>

// The configuration wizard's module: its page list and the run that StartWiz begins. The wizard
// window itself is frmWizard.
namespace profiles {

// The journal's nutrient columns that the wizard's nutrient page fills.
inline constexpr int SlotCount = 10;

struct WizardState {
    QList<int> WizardPages; // entry i (from 0 here, from 1 in the page indexes) is a page number 1-5
    int WizardPageCount = 0;
    int WizardPageIndex = 1; // 1-based index into WizardPages of the page shown
    QString NewProfileID;    // the add-profile mode's new id, filled at Finish
    bool ProfilePageReady = false;
    bool WeightPageReady = false;
    bool NutrientPageReady = false;
    bool ColorPageReady = false;
};

WizardState& wizardState();
void resetWizardState();

// Pages 1, 2 and 3 always; for the first profile (no PersonID of 1 or more yet) the nutrient
// page, and the colour page too on a display of more than 256 colours.
void BuildWizardPages();
void AddWizardPage(int step);
int NextPageIndex(int index);
int PrevPageIndex(int index);

// Runs the wizard in the mode MainState::WizardAddProfile chooses. Mode 0 runs it only while the
// current profile has no goal or no weight yet; any other mode always. Returns once it closed:
// after Finish the profile it made (first-profile mode) or the one current before (add-profile
// mode) is loaded; after Skip the first sample profile.
void StartWiz(int mode);

// Installs StartWiz into the program's hook table.
void installWizardHooks();

} // namespace profiles
