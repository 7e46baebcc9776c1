#include "profiles/Wizard.h"
#include "profiles/WizardFinish.h"
#include "profiles/frmWizard.h"

#include "calendar/WeightLoss.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/Registry.h"
#include "core/SaveError.h"
#include "core/UserSave.h"
#include "core/HealthCalcs.h"
#include "platform/Modal.h"
#include "journal/NutrientLoaders.h"
#include "platform/DataGrid.h"
#include "platform/SettingsKeys.h"
#include "units/DateText.h"
#include "units/NumberText.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace profiles {

namespace {

constexpr int WeightPage = 3;
constexpr int NutrientPage = 4;

double numberIn(const QLineEdit* box) { return units::parseNumber(box->text()).value_or(0); }

} // namespace

// The first page the run shows: the introduction, or the profile page when adding a profile.
int frmWizard::firstIndex() const { return m_addProfile ? 2 : 1; }

void frmWizard::cmdNext_Click()
{
    if (Frame1->isVisible() && (refuseTarget() || !nutrientCountAccepted()))
        return;
    if (Frame5->isVisible() && refuseStartingWeight())
        return;
    WizardNext(1);
    lblDisclaimer1->setVisible(Frame5->isVisible() && !m_addProfile);
}

void frmWizard::cmdBack_Click()
{
    if (Frame1->isVisible() && refuseTarget())
        return;
    WizardNext(2);
    lblDisclaimer1->setVisible(Frame5->isVisible() && !m_addProfile);
}

void frmWizard::WizardNext(int direction)
{
    WizardState& w = wizardState();
    if (direction == 1) {
        if (w.WizardPageIndex == firstIndex())
            cmdBack->setEnabled(true);
        ++w.WizardPageIndex;
        if (w.WizardPageIndex > w.WizardPageCount) {
            finish();
            return;
        }
        if (w.WizardPageIndex == w.WizardPageCount)
            cmdNext->setText(tr("&Finish"));
        const int oldIndex = w.WizardPageIndex - 1;
        ShowWizardPage(oldIndex, NextPageIndex(oldIndex));
        return;
    }
    if (w.WizardPageIndex == w.WizardPageCount)
        cmdNext->setText(tr("&Next >"));
    ShowWizardPage(w.WizardPageIndex, PrevPageIndex(w.WizardPageIndex));
    --w.WizardPageIndex;
    if (w.WizardPageIndex == firstIndex())
        cmdBack->setEnabled(false);
}

// The starting weight is the first weigh-in, the base of the next one's loss: a weight the
// calendar would refuse (the correction's "0") is refused here as there, on the weight page.
bool frmWizard::refuseStartingWeight()
{
    correctBox(txtStartingWeight);
    const calendar::WeightCheck check = calendar::checkWeightText(txtStartingWeight->text());
    if (check == calendar::WeightCheck::Valid)
        return false;
    backToWeightPage();
    // The focus is put back before the box appears, so it returns here afterwards.
    txtStartingWeight->setFocus();
    const calendar::WeightRefusal refusal = calendar::refusalFor(check);
    platform::Modal::messageBox(refusal.text, platform::Buttons::Ok, platform::Icon::Critical, refusal.title);
    txtStartingWeight->selectAll();
    return true;
}

// Steps back as Back does, from the page shown or from a Finish that did not run, to the weight page.
void frmWizard::backToWeightPage()
{
    WizardState& w = wizardState();
    w.WizardPageIndex = std::min(w.WizardPageIndex, w.WizardPageCount);
    while (w.WizardPages.value(w.WizardPageIndex - 1) != WeightPage && w.WizardPageIndex > firstIndex())
        WizardNext(2);
}

// Nothing was stored: the wizard stays open on its last page with what was typed, and says why.
void frmWizard::refuseFinish(core::UserSave& save, const WizardFinishResult& result)
{
    --wizardState().WizardPageIndex;
    save.refuse(result.failure, result.reason);
}

// Stores the profile, its first weight and, for the first profile, the journal nutrients and
// the target set; then the wizard closes and StartWiz makes the profile current.
void frmWizard::finish()
{
    correctAll();
    if (refuseStartingWeight())
        return;
    WizardState& w = wizardState();
    core::MainState& state = core::mainState();
    WizardEntries entries;
    entries.addProfile = m_addProfile;
    // The first profile is never written over a sample profile's id.
    if (!m_addProfile && state.CurrentPersonID.toLongLong() <= 0)
        state.CurrentPersonID = QStringLiteral("1");
    entries.personId = state.CurrentPersonID;
    entries.personName = txtPersonName->text();
    entries.goal = numberIn(txtGoal);
    entries.heightFirst = numberIn(txtHeight1);
    entries.heightSecond = numberIn(txtHeight2);
    entries.backColor = state.BackColor;
    entries.male = optGenderMale->isChecked();
    entries.birthDate = units::parseDate(txtBirthDate->text());
    entries.startingDate = units::parseDate(txtStartingDate->text());
    entries.startingWeight = numberIn(txtStartingWeight);
    entries.nutrientPage = !m_addProfile && w.WizardPages.contains(NutrientPage);
    entries.dietPlan = cboDiet->currentData().toInt();
    entries.nutrientId = cboNutrientID->currentData().toInt();
    if (entries.nutrientPage)
        grdNutrients->update();

    entries.weeklyLoss = core::defaultWeeklyLoss(core::options().UomID);

    core::UserSave save({QStringLiteral("basWizard"), QStringLiteral("WizardNext"), tr("Error Saving Profile"),
                         tr("Your profile could not be saved, so nothing was changed."),
                         tr("Click <Finish> to try again, or <Cancel> to close the wizard without it.")});
    const WizardFinishResult result = WizardFinish(core::MainDB(), entries);
    if (!result.ok) {
        refuseFinish(save, result);
        return;
    }
    if (m_addProfile)
        w.NewProfileID = result.personId;
    if (entries.nutrientPage) {
        core::options().NutrientID = entries.nutrientId;
        journal::FillSelectedNutrientsArray();
    }
    m_outcome = Outcome::Finished;
    hide();
    accept();
}

} // namespace profiles
