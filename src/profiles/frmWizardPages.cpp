/*
 * Shows one wizard page at a time and fills it with defaults on its first visit. Form_Load fixes
 * the mode and loads the unit list; ShowWizardPage then turns a position in the page list into a
 * frame and runs that page's set-up while its ready flag is unset, so entries survive going back
 * and forth. The height on the profile page feeds the suggested weights on the next one. Unit and
 * colour choices go directly into the shared options and main state, while the other entries wait
 * in their boxes for finish(). Skip, Cancel, Escape and the close box all end in reject().
 */
#include "profiles/Wizard.h"
#include "profiles/frmWizard.h"

#include "core/DesktopHelpers.h"
#include "core/HealthCalcs.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/Registry.h"
#include "core/UserSave.h"
#include "core/WindowHelpers.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Modal.h"
#include "platform/ReaderNames.h"
#include "platform/SettingsKeys.h"
#include "units/Colors.h"
#include "units/DateText.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <limits>

namespace profiles {

namespace {

// Qt::UserRole already holds the unit's id, so its display text needs a role of its own.
constexpr int UomDisplayRole = Qt::UserRole + 1;
constexpr int HelpContextNutrients = 56;

// Decides whether the page titles count four steps or five.
bool fewColors() { return core::GetNumColors() <= 256; }

// A box's text as the 16-bit whole number the height arithmetic takes; 0 when it is none.
int smallWholeNumber(const QString& text)
{
    // Callers need no check of their own: text that is no number, or too large, simply gives 0.
    const std::optional<double> value = units::parseNumber(text);
    if (!value)
        return 0;
    const double rounded = units::roundHalfEven(*value);
    // The range is tested on the rounded value and before the cast, since converting a double that
    // does not fit an int is undefined. "5.5" gives 6, a half going to the even number, and
    // "40000" gives 0.
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return 0;
    return static_cast<int>(rounded);
}

} // namespace

void frmWizard::Form_Load()
{
    // While this is false, cboUomID_Click leaves the height boxes alone, so filling and presetting
    // the unit list cannot change them.
    m_formActivated = false;
    // The mode is copied once, and the wizard's methods go by this copy from here on.
    m_addProfile = core::mainState().WizardAddProfile;
    core::CenterForm(this);
    if (fewColors()) {
        Image2->setVisible(true);
        Image1->setVisible(false);
        lblPageTitle->setText(tr("Introduction to this Wizard (Step 1 of 4)"));
    }
    const auto uoms = core::MainDB().query(
        QStringLiteral("SELECT UomID, UomDescription, UomDisplay FROM uom ORDER BY UomID"));
    // A failed query is logged and the wizard still opens, with an empty unit list.
    if (!uoms)
        core::LogError(QStringLiteral("frmWizard"), QStringLiteral("Form_Load"), core::MainDB().lastError().message);
    for (const QVariantList& row : uoms ? uoms->rows : QList<QVariantList>{}) {
        // The id is the item's data, which lets findData select a unit by its id wherever it
        // stands in the list.
        cboUomID->addItem(row.value(1).toString(), row.value(0).toInt());
        cboUomID->setItemData(cboUomID->count() - 1, row.value(2).toString(), UomDisplayRole);
    }
    // An added profile uses the unit system already in force, so the question is not asked.
    if (m_addProfile) {
        for (QLabel* label : uomQuestion)
            label->setVisible(false);
        cboUomID->setVisible(false);
    }
    showUnitLabels();
}

void frmWizard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // From now on a change of unit also resets the height boxes.
    m_formActivated = true;
}

// The frame numbers do not follow the page order, so frames should be reached through this
// mapping. Numbers outside 1 to 5 give null, which ShowWizardPage does not test for because it
// asks only for those five.
QFrame* frmWizard::pageFrame(int page) const
{
    switch (page) {
    case 1: return Frame3;
    case 2: return Frame4;
    case 3: return Frame5;
    case 4: return Frame1;
    case 5: return Frame2;
    default: return nullptr;
    }
}

// Takes a position in the page list, not a page number. Adding a profile begins at position 2,
// which is why position 2 is titled step 1 of 2 there.
QString frmWizard::pageTitle(int index) const
{
    if (m_addProfile && index == 2)
        return tr("Your Profile Information (Step 1 of 2)");
    if (m_addProfile && index == 3)
        return tr("Your Weight Information (Step 2 of 2)");
    const QString total = fewColors() ? QStringLiteral("4") : QStringLiteral("5");
    switch (index) {
    case 1: return tr("Introduction to this Wizard (Step 1 of %1)").arg(total);
    case 2: return tr("Your Profile Information (Step 2 of %1)").arg(total);
    case 3: return tr("Your Weight and Diet Information (Step 3 of %1)").arg(total);
    case 4: return tr("Your Nutrient Selections (Step 4 of %1)").arg(total);
    case 5: return tr("Your Color Scheme (Step 5 of 5)");
    // An unknown position keeps the title now shown.
    default: return lblPageTitle->text();
    }
}

void frmWizard::ShowWizardPage(int oldIndex, int newIndex)
{
    Q_UNUSED(oldIndex);
    const WizardState& w = wizardState();
    // Positions count from 1 and the list from 0. A position outside the list gives page 0, which
    // matches no frame, so all five are hidden.
    const int page = w.WizardPages.value(newIndex - 1);
    for (int p = 1; p <= 5; ++p)
        pageFrame(p)->setVisible(p == page);
    lblPageTitle->setText(pageTitle(newIndex));
    switch (page) {
    case 2:
        // Set-up overwrites the boxes, so it must not run again once the user may have typed in
        // them.
        if (!w.ProfilePageReady)
            setUpProfilePage();
        txtPersonName->setFocus();
        break;
    case 3:
        if (!w.WeightPageReady)
            setUpWeightPage();
        txtGoal->setFocus();
        break;
    case 4:
        // Unlike the other flags handled here, this one is cleared again, by cboDiet_Click, so
        // set-up can run more than once.
        if (!w.NutrientPageReady)
            setUpNutrientPage();
        break;
    case 5:
        if (!w.ColorPageReady)
            setUpColorPage();
        break;
    default: break;
    }
}

void frmWizard::setUpProfilePage()
{
    const int uomId = core::options().UomID;
    if (!m_addProfile) {
        cboUomID->setCurrentIndex(cboUomID->findData(uomId));
        showUnitLabels();
        txtPersonName->clear(); // no default name is offered
    }
    // Holds the box at zero until setUpWeightPage can work out a goal from the height.
    txtGoal->setText(QStringLiteral("0"));
    const bool imperial = !m_addProfile || uomId == core::UomPounds;
    txtHeight1->setText(imperial ? QStringLiteral("5") : QStringLiteral("1"));
    txtHeight2->setText(imperial ? QStringLiteral("6") : QStringLiteral("67"));
    txtBirthDate->setText(units::shortDate(platform::Clock::today().addYears(-30)));
    optGenderFemale->setChecked(true);
    wizardState().ProfilePageReady = true;
}

// Suggests a goal from the height boxes as they stand on the first visit; a height changed later
// does not alter the suggestion.
void frmWizard::setUpWeightPage()
{
    // BMI 22 is the middle of the 21 to 23 range that cmdTellMe_Click reports.
    const int goal = core::WeightForBMI(22, smallWholeNumber(txtHeight1->text()), smallWholeNumber(txtHeight2->text()));
    txtGoal->setText(units::formatGeneral(goal));
    // The first weight is proposed 20 units above the goal: a goal of 136 gives 156.
    txtStartingWeight->setText(units::formatGeneral(goal + 20));
    txtStartingDate->setText(units::shortDate(platform::Clock::today()));
    // The diet plan only serves the nutrient page's set-up, and finish() stores no nutrients for
    // an added profile.
    if (m_addProfile) {
        for (QWidget* control : dietControls)
            control->setVisible(false);
    }
    wizardState().WeightPageReady = true;
}

void frmWizard::setUpColorPage()
{
    const int backColor = core::mainState().BackColor;
    for (int i = 0; i < optBackColor.size(); ++i) {
        // Each button carries its colour in the "Color" property. If none matches the current
        // colour, the buttons and the preview stay as they are.
        if (optBackColor[i]->property("Color").toInt() == backColor) {
            optBackColor[i]->setChecked(true);
            setPreview(backColor);
            break;
        }
    }
    wizardState().ColorPageReady = true;
}

// The unit labels of the unit system in force.
void frmWizard::showUnitLabels()
{
    const bool imperial = core::options().UomID == core::UomPounds;
    lblHeight1->setText(imperial ? tr("Feet") : tr("Meters"));
    lblHeight2->setText(imperial ? tr("Inches") : tr("Centimeters"));
    // Has to follow the caption change, so that the box is named by the new caption.
    platform::nameByCaption(lblHeight2, txtHeight2);
    const QString display = core::options().UomDisplay;
    // With no display text known, the weight labels keep what they show.
    if (!display.isEmpty()) {
        lblUomWeight1->setText(display);
        lblUomWeight2->setText(display);
    }
}

// The unit is stored at once; a refusal of the settings file is told, and the list shows the unit
// the file holds.
void frmWizard::cboUomID_Click(int index)
{
    core::Options& options = core::options();
    core::UserSave save({QStringLiteral("frmWizard"), QStringLiteral("cboUomID_Click")});
    // Set before the store because the function passed to storeSettings reads the new id from the
    // options.
    options.UomID = cboUomID->itemData(index).toInt();
    if (!save.storeSettings([&options] {
            core::SaveSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                    QString::fromLatin1(platform::keys::UomID), QString::number(options.UomID));
        })) {
        // The id is read from the options again, not from index, so the list returns to the unit
        // in force after the refusal.
        cboUomID->setCurrentIndex(cboUomID->findData(options.UomID));
        return;
    }
    // Reached only once the setting is stored, so a refused change leaves the unit labels
    // untouched.
    options.UomDisplay = cboUomID->itemData(index, UomDisplayRole).toString();
    showUnitLabels();
    // Figures typed for the old unit would be wrong in the new one, so both boxes return to a
    // default height: 5 feet 6 inches or 1 metre 67 centimetres.
    if (m_formActivated) {
        const bool imperial = options.UomID == core::UomPounds;
        txtHeight1->setText(imperial ? QStringLiteral("5") : QStringLiteral("1"));
        txtHeight2->setText(imperial ? QStringLiteral("6") : QStringLiteral("67"));
    }
}

void frmWizard::setPreview(int color)
{
    // Works on a copy of the palette, so only the window colour changes and the other roles are
    // kept.
    QPalette palette = pnlMonth->palette();
    palette.setColor(QPalette::Window, units::toQColor(static_cast<units::OleColor>(color)));
    pnlMonth->setPalette(palette);
}

// The option counts from 0 and must be a valid position in optBackColor, because the button found
// is used without a test. The colour goes into the main state, where finish() picks it up.
void frmWizard::selectBackColor(int option)
{
    const int color = optBackColor.value(option)->property("Color").toInt();
    setPreview(color);
    core::mainState().BackColor = color;
}

void frmWizard::cmdTellMe_Click()
{
    // Reads the boxes as they are now, so the range follows a height corrected after the goal was
    // suggested.
    const int h1 = smallWholeNumber(txtHeight1->text());
    const int h2 = smallWholeNumber(txtHeight2->text());
    const QString message =
        tr("According to the BMI chart, a healthy weight range for someone with your height should be between ") +
        units::formatGeneral(core::WeightForBMI(21, h1, h2)) + tr(" and ") + units::formatGeneral(core::WeightForBMI(23, h1, h2)) +
        QStringLiteral(" ") + core::options().UomDisplay + QStringLiteral(".\r\n\r\n") +
        tr("Please note that the BMI calculation is not gender-specific, so you should use this as a guideline only.");
    platform::Modal::messageBox(message, platform::Buttons::Ok, platform::Icon::Information, tr("Your Healthy Weight"));
}

void frmWizard::cmdNutrientsHelp_Click() { core::ShowHelp(this, false, HelpContextNutrients); }

void frmWizard::cmdSkip_Click()
{
    platform::Modal::messageBox(
        tr("A sample profile will now be loaded, which will help you get familiar with Trimlog Vexa and all of the "
           "program's features.  This wizard will reappear the next time you start the program."),
        platform::Buttons::Ok, platform::Icon::Exclamation, tr("Skipping the Configuration Wizard..."));
    // Must be set before reject(), which treats an unset outcome as Cancel and would come back
    // here and show the message again.
    m_outcome = Outcome::Skipped;
    reject();
}

// For the first profile, cancelling is the same as skipping, with the same message and outcome;
// only the add-profile mode ends as Cancelled.
void frmWizard::cmdCancel_Click()
{
    if (!m_addProfile) {
        cmdSkip_Click();
        return;
    }
    m_outcome = Outcome::Cancelled;
    reject();
}

// Escape and the close box arrive with no outcome yet. They take the way through cmdCancel_Click,
// which sets one and calls this again, and that second call closes the dialog.
void frmWizard::reject()
{
    if (m_outcome == Outcome::None) {
        cmdCancel_Click();
        return;
    }
    // The nutrient grid's work rows go with the wizard: nothing is left to write after it.
    datNutrients->cancelUpdate();
    QDialog::reject();
}

void frmWizard::cmdBirthDate_Click() { core::ShowCalendar(txtBirthDate); }
void frmWizard::cmdCalendar_Click() { core::ShowCalendar(txtStartingDate); }

} // namespace profiles
