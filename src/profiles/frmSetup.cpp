#include "profiles/frmSetup.h"

#include "colorbox/OpalColorBox.h"
#include "core/DataChanges.h"
#include "core/DesktopHelpers.h"
#include "core/HeldClose.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/OptionSet.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/UserSave.h"
#include "core/WindowGeometry.h"
#include "core/WindowHelpers.h"
#include "core/WindowLayout.h"
#include "calendar/GoalStats.h"
#include "calendar/RewardState.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/DropDown.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "profiles/ProfileGrid.h"
#include "profiles/ProfileList.h"
#include "profiles/ProfileSwitch.h"
#include "profiles/ProfilesMenu.h"
#include "profiles/SetupRules.h"
#include "units/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>

namespace profiles {
namespace {

int comboInt(const platform::DataCombo* combo, int fallback)
{
    bool ok = false;
    const int value = combo->value().toInt(&ok);
    return ok ? value : fallback;
}

// The digit of the first selected option of a row of three; nothing when none is selected.
std::optional<int> chosenOf(const std::array<QRadioButton*, 3>& options)
{
    for (int i = 0; i < 3; ++i)
        if (options[std::size_t(i)]->isChecked())
            return i;
    return std::nullopt;
}

bool isPaletteDisplay() { return core::GetNumColors() <= 256; }

} // namespace

frmSetup::frmSetup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(tr("Program Options"));
    createControls();
    // The palette comes before the first colour shown: the box keeps the nearest cell of its palette.
    cboBackColor->setPalette(isPaletteDisplay() ? ap8x3 : ap24x3);
    createPeopleBinding();
    Form_Load();
}

frmSetup::~frmSetup() = default;

void frmSetup::Form_Load()
{
    core::Options& options = core::options();
    core::MainState& state = core::mainState();
    grdPeople->setBackColor(units::OleColor(state.BackColor));
    state.SetupFormOpen = true;

    RestoreNutrientID = options.NutrientID;
    const QString saved = platform::Settings::read(platform::keys::ProgramKey, platform::keys::NutrientID);
    if (!saved.isEmpty())
        options.NutrientID = saved.toInt();

    loadDisplayAndCharts();
    if (state.Lumara)
        fraChart[1]->setTitle(tr("1. Dolora Inventory"));
    loadRewards();
    loadJournalOptions();

    // The lists the boxes offer, and the saved nutrient shown in its box.
    fillLists();
    cboNutrientID->setValue(options.NutrientID);
    adjustSize();
    core::CenterForm(this);
}

void frmSetup::loadDisplayAndCharts()
{
    const core::Options& options = core::options();
    chkOpenToday->setChecked(options.OpenToday);
    chkShowLoss->setChecked(options.ShowLoss);
    chkColorCoding->setChecked(options.ColorCoding);
    chkShowCalories->setChecked(options.ShowCalories);
    (options.LossFactor != 1 ? optShowNegative : optShowPositive)->setChecked(true);
    for (std::size_t chart = 1; chart <= 4; ++chart) {
        chkShowGridlines[chart]->setChecked(options.ShowGridlines[chart]);
        chkShowDataLabels[chart]->setChecked(options.ShowDataLabels[chart]);
        chkPlotPoints[chart]->setChecked(options.PlotPoints[chart]);
        cboLineColor[chart]->setSelectedColor(options.LineColor[chart]);
        cboPointColor[chart]->setSelectedColor(options.PointColor[chart]);
    }
    const int body = options.BodyMeasDefault - 1;
    if (body >= 0 && body < int(optBodyType.size()))
        optBodyType[std::size_t(body)]->setChecked(true);
}

void frmSetup::loadJournalOptions()
{
    const core::Options& options = core::options();
    chkConfirmDeletes->setChecked(options.ConfirmDeletes);
    chkSmartDates->setChecked(options.SmartDates);
    chkBodyFat->setChecked(options.BodyFat);
    chkNetCaloriesBMR->setChecked(options.NetCaloriesBMR);
    if (options.ConfirmMealsUpdates >= 0 && options.ConfirmMealsUpdates <= 2)
        optConfirmMealUpdates[std::size_t(options.ConfirmMealsUpdates)]->setChecked(true);
    if (options.ConfirmExerciseUpdates >= 0 && options.ConfirmExerciseUpdates <= 2)
        optConfirmExerciseUpdates[std::size_t(options.ConfirmExerciseUpdates)]->setChecked(true);
    chkShowSplash->setChecked(options.ShowSplash);
}

void frmSetup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!SetupActivated) {
        SetupActivated = true;
        Form_Activate();
    }
}

// The boxes whose values need their lists, and the unit captions.
void frmSetup::Form_Activate()
{
    const core::Options& options = core::options();
    if (core::mainState().Crew) {
        pnlCrewProfiles->show();
        pnlCrewProfiles->raise();
        grdPeople->parentWidget()->hide();
    }
    cboUomID->setValue(options.UomID);
    cboUomID_Click();
    for (std::size_t chart = 1; chart <= 4; ++chart)
        cboLineWidth[chart]->setValue(options.LineWidth[chart]);
    cboDefaultDiaryTab->setValue(options.DefaultDiaryTab);
}

void frmSetup::cmdOK_Click()
{
    if (refuseRewardAmount() || !storeAsOneUnit())
        return;
    accept();
}

// The profile rows are stored as they are edited: what the grids hold is written first, as leaving
// its row would (a row the file refuses is told by its grid and stays typed, and OK stops), so
// that a refused OK leaves them for Cancel, which keeps profile rows. Then the reward reaches the
// data file and the options the settings file as one unit; a refusal is told and keeps the window,
// the options and the reward in memory as the files hold them again, for Cancel or another OK.
bool frmSetup::storeAsOneUnit()
{
    if (!datPeople->writePendingEdits())
        return false;
    core::UserSave save({QStringLiteral("frmSetup"), QStringLiteral("cmdOK_Click")});
    return save.store(core::MainDB(), [this] { return saveOptions(); }, [] { core::SaveControlValues(); });
}

bool frmSetup::saveOptions()
{
    core::Options& options = core::options();
    options.UomID = comboInt(cboUomID, options.UomID);
    const int uomRow = cboUomID->list().rowOfValue(options.UomID);
    if (uomRow >= 0)
        options.UomDisplay = uomEntries().value(uomRow).extra;
    options.OpenToday = chkOpenToday->isChecked();
    options.ShowLoss = chkShowLoss->isChecked();
    options.ColorCoding = chkColorCoding->isChecked();
    options.ShowCalories = chkShowCalories->isChecked();
    options.NutrientID = comboInt(cboNutrientID, options.NutrientID);
    takeCurrentProfileColor();
    options.LossFactor = optShowNegative->isChecked() ? -1 : 1;
    for (std::size_t chart = 1; chart <= 4; ++chart) {
        options.ShowGridlines[chart] = chkShowGridlines[chart]->isChecked();
        options.ShowDataLabels[chart] = chkShowDataLabels[chart]->isChecked();
        options.PlotPoints[chart] = chkPlotPoints[chart]->isChecked();
        options.LineWidth[chart] = comboInt(cboLineWidth[chart], options.LineWidth[chart]);
        options.LineColor[chart] = cboLineColor[chart]->SelectedColor();
        options.PointColor[chart] = cboPointColor[chart]->SelectedColor();
    }
    for (std::size_t i = 0; i < optBodyType.size(); ++i) {
        if (optBodyType[i]->isChecked()) {
            options.BodyMeasDefault = int(i) + 1;
            break;
        }
    }
    const bool rewardsSaved = saveRewards();
    options.DefaultDiaryTab = comboInt(cboDefaultDiaryTab, options.DefaultDiaryTab);
    options.ConfirmDeletes = chkConfirmDeletes->isChecked();
    options.SmartDates = chkSmartDates->isChecked();
    options.BodyFat = chkBodyFat->isChecked();
    options.NetCaloriesBMR = chkNetCaloriesBMR->isChecked();
    options.ConfirmMealsUpdates = chosenOf(optConfirmMealUpdates).value_or(options.ConfirmMealsUpdates);
    options.ConfirmExerciseUpdates = chosenOf(optConfirmExerciseUpdates).value_or(options.ConfirmExerciseUpdates);
    options.ShowSplash = chkShowSplash->isChecked();
    return rewardsSaved;
}

// The current profile's colour scheme, as edited on the display page, takes effect.
void frmSetup::takeCurrentProfileColor()
{
    core::MainState& state = core::mainState();
    bool ok = false;
    const int personId = state.CurrentPersonID.toInt(&ok);
    if (!ok || personId <= 0)
        return;
    platform::Recordset& people = datPeople->recordset();
    if (people.findFirst(QStringLiteral("PersonID = ?"), {personId}) && !people.noMatch()) {
        const QVariant color = people.field(QStringLiteral("BackColor"));
        if (!color.isNull())
            state.BackColor = color.toInt();
    }
}

void frmSetup::cmdCancel_Click() { reject(); }

void frmSetup::cmdHelp_Click()
{
    static const int contexts[] = {61, 10, 67, 67, 49, 50, 15};
    const int page = SSTab1->currentIndex();
    core::ShowHelp(this, false, page >= 0 && page < 7 ? contexts[page] : 61);
}

void frmSetup::done(int result)
{
    if (!unloaded_) {
        // Pending grid edits reach the profiles before the lists are rebuilt; an edit that cannot
        // be written is asked about, and the window stays unless the user drops it.
        if (!core::storeBeforeClose(core::heldIn(this, {datPeople}), windowTitle()))
            return;
        unloaded_ = true;
        QDialog::done(result);
        Form_Unload();
        return;
    }
    QDialog::done(result);
}

void frmSetup::Form_Unload()
{
    core::MainState& state = core::mainState();
    state.SetupFormOpen = false;
    core::options().NutrientID = RestoreNutrientID;
    SetupActivated = false;
    LoadProfileList();
    LoadProfilesMenu();
    core::ReloadSummaryPanel();
    QCoreApplication::processEvents();
    calendar::UpdateStats();
    // Announced once the summary panel shows the new goal, which the charts read.
    core::announceDataChange(core::DataChange::Options);
}

// Captions follow the unit system; nothing stored is converted.
void frmSetup::cboUomID_Click()
{
    const int uom = comboInt(cboUomID, 0);
    const auto captions = unitCaptions(uom);
    if (!captions)
        return;
    profileGrid_->setUnitCaptions(*captions);
    lblRewardDaily->setText(captions->reward);
    lblRewardWeekly->setText(captions->reward);
    lblRewardWeight->setText(captions->reward);
    if (calendar::rewardState().RewardType == calendar::WeeklyReward && !txtRewardWeekly->text().isEmpty()) {
        if (const auto amount = weeklyAmountForUnit(uom, txtRewardWeekly->text()))
            txtRewardWeekly->setText(*amount);
    }
}

void frmSetup::cboNutrientID_Click()
{
    core::options().NutrientID = comboInt(cboNutrientID, core::options().NutrientID);
    RestoreNutrientID = core::options().NutrientID;
}

void frmSetup::cmdResetBackColor_Click()
{
    core::MainState& state = core::mainState();
    state.BackColor = isPaletteDisplay() ? PaletteBackColor : SampleBackColor;
    cboBackColor->setSelectedColor(state.BackColor);
}

void frmSetup::cmdResetMain_Click()
{
    QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main)
        return;
    if (main->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        main->setWindowState(Qt::WindowNoState);
    const QRect screen = main->screen() ? main->screen()->geometry() : QRect(0, 0, 1024, 768);
    const core::TwipsOrigin origin = core::centeredOrigin(units::pixelsToTwips(screen.width()),
                                                          units::pixelsToTwips(screen.height()),
                                                          core::DefaultMainWidth, core::DefaultMainHeight);
    core::placeRememberedWindow(main, int(origin.left), int(origin.top), core::DefaultMainWidth,
                                core::DefaultMainHeight);
}

// With the quick journal closed, the place is written at once; a refusal of the settings file is
// told, and the place in memory stays the one the file holds.
void frmSetup::cmdResetQJ_Click()
{
    core::WindowGeometry& g = core::windowGeometry();
    core::WindowGeometry reset = g;
    reset.QDLeft = g.MainLeft + core::DefaultMainWidth - core::DefaultQDWidth;
    reset.QDTop = g.MainTop + core::DefaultMainHeight - core::DefaultQDHeight;
    reset.QDWidth = core::DefaultQDWidth;
    reset.QDHeight = core::DefaultQDHeight;
    if (core::mainState().QuickDiaryOpen) {
        g = reset;
        core::pendingHooks().PlaceQuickDiary(g.QDLeft, g.QDTop, g.QDWidth, g.QDHeight);
        return;
    }
    core::UserSave save({QStringLiteral("frmSetup"), QStringLiteral("cmdResetQJ_Click")});
    const bool written = save.storeSettings([&reset] {
        const QString key = QString::fromLatin1(platform::keys::ProgramKey);
        platform::Settings::write(key, platform::keys::QDLeft, QString::number(reset.QDLeft));
        platform::Settings::write(key, platform::keys::QDTop, QString::number(reset.QDTop));
        platform::Settings::write(key, platform::keys::QDWidth, QString::number(reset.QDWidth));
        platform::Settings::write(key, platform::keys::QDHeight, QString::number(reset.QDHeight));
    });
    if (written)
        g = reset;
}

} // namespace profiles
