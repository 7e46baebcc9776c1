/*
 * Runs the journal window: it builds the controls, adds its own handlers to those the journal
 * engine has wired, and passes view switches, data changes and edits on to the shared journal
 * functions. The constructor wires the events before Form_Load fills the window; FormLoaded and
 * m_unloaded then tell later calls whether the window is ready or already taken down. Date and
 * waist cells are checked before the engine's handler sees them. A waist entered in the box or the
 * grid can set the body fat, and the focused measurement box chooses the body picture.
 */
#include "journal/frmDiary.h"

#include "core/DataAccess.h"
#include "core/DesktopHelpers.h"
#include "core/InputRulesFilter.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "journal/BodyPictures.h"
#include "journal/JournalControls.h"
#include "journal/JournalDesign.h"
#include "journal/JournalLayout.h"
#include "journal/JournalLifecycle.h"
#include "journal/JournalViews.h"
#include "journal/JournalWiring.h"
#include "journal/MealGrids.h"
#include "journal/MeasurementCompare.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"
#include "shell/GridCommandState.h"
#include "calendar/frmMain1.h"
#include "shell/frmMDI.h"
#include "units/DateText.h"
#include "units/NumberText.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace journal {
namespace {

using platform::DataGrid;

// Help contexts of the tabs: notes, meals, exercises, measurements, the programme's page.
int helpContext(int tab, bool lumara)
{
    switch (tab) {
    case 0: return 55;
    case 1: return 46;
    case 2: return 25;
    case 3: return 45;
    case 4: return lumara ? 51 : 0;
    default: return 0;
    }
}

const QString LearnMoreText = QStringLiteral(
    "Net Calories are the difference between the calories that you consume minus the calories that you burn.\n"
    "In other words:  Net Calories = Calories In - Calories Out\n\n"
    "Calories In = Calories that you consume throughout the day from food.\n"
    "Calories Out = Calories that you burn through exercise as well as the calories that you burn at rest (your BMR "
    "or Basal Metabolic Rate).\n\n"
    "A positive number for Net Calories means that you ate more calories than you burned.  A negative number means "
    "that you burned more calories than you ate.\n\n"
    "If you do not want the BMR to be factored into the Net Calories result, there is an option for this. Choose "
    "Program Options from the Settings menu, Click the Journal tab, and then Deselect the \"Factor My BMR into the "
    "Net Calories Calculation\" option.\n\n"
    "Please note: Net Calories are not related to the \"Over or Under Target\" numbers that you see on the Journal.  "
    "Those numbers are based on your daily nutritional targets.");

// A date cell given a text that is no date (a time alone included) gets its old value back.
void restoreBadDate(DataGrid* grid, const QVariant& oldValue)
{
    // Called before the cell is stored, so the text is still the user's entry and the old value
    // can replace it in time.
    if (!units::parseDate(grid->column(0).text()).isValid())
        grid->column(0).setValue(oldValue);
}

} // namespace

frmDiary::frmDiary(QWidget* parent) : QWidget(parent), JournalWindow(JournalKind::Journal)
{
    setObjectName(formName());
    setWindowTitle(QStringLiteral("Trimlog Journal"));
    // The places in twips were drawn for a small dialog font.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    createControls();
    setUpJournalControls(*this);
    connectJournalEvents(*this);
    // Has to follow connectJournalEvents: it disconnects the engine's food setup button and wraps
    // grid handlers that must already be in place to be kept.
    connectOwnEvents();
    Form_Load();
    connect(&core::dataChanges(), &core::DataChanges::changed, this, &frmDiary::followDataChange);
}

frmDiary::~frmDiary() { Form_Unload(); }

void frmDiary::Form_Load()
{
    const core::MainState& state = core::mainState();
    if (state.Lumara)
        core::pendingHooks().ConfigLumaraTab(this);
    else
        SSTab1->setTabVisible(4, false);
    // While this is false, afterViewSwitch leaves the column widths alone and followDataChange
    // ignores changes, so neither works on a half-filled window.
    FormLoaded = false;
    core::pendingHooks().ApplyCrewRestrictions(formName(), this);
    showTargetsRow();
    DiaryLoad(*this);
    initJournalColumns(*this);
    FormLoaded = true;
    // The gender comes before the picture, because ShowBodyPicture chooses the man's or the
    // woman's set by ProfileGenderID.
    readProfileGender();
    ShowBodyPicture(0);
    exportItems_.enable(this);
}

// Without a target set there is nothing to be over or under.
void frmDiary::showTargetsRow()
{
    const bool chosen = core::mainState().NutTargetID != 0;
    lblTotalsMeals1->setVisible(chosen);
    grdMealTargets->setVisible(chosen);
}

void frmDiary::readProfileGender()
{
    // A result that is no number becomes 0, and ShowBodyPicture takes the woman's set for
    // everything but 1.
    ProfileGenderID = core::LookupValue(QStringLiteral("GenderID"), QStringLiteral("people"),
                                        QStringLiteral("people.PersonID=") + core::mainState().CurrentPersonID,
                                        QString())
                          .toInt();
}

// Another window changed what the journal shows: its lists, its rows, totals and targets in the
// view it has, and the body picture by the profile's gender; the user stays where they were in
// each grid. At a switch or Log Off the main window takes the journal down instead.
void frmDiary::followDataChange(core::DataChange change)
{
    // A window still loading, already unloaded or hidden has nothing to bring up to date.
    if (change == core::DataChange::LogOff || !FormLoaded || m_unloaded || isHidden())
        return;
    DiaryFollowChange(*this, [this] {
        showTargetsRow();
        readProfileGender();
        // A negative m_bodyPicture falls back to picture 0; otherwise the same measurement stays
        // shown, now from the set of the gender just read.
        ShowBodyPicture(std::max(m_bodyPicture, 0));
        // The view's handler is called directly, because a radio button signals toggled only when
        // its state changes, and here the view stays the same.
        if (isAllDatesView(*this))
            optViewAll_Click(true);
        else
            optViewSingle_Click(true);
    });
}

void frmDiary::Form_Activate() { DiaryActivate(*this); }

void frmDiary::Form_Resize()
{
    ResizeControls(*this);
    FixGridWidths(*this);
}

void frmDiary::Form_Unload()
{
    // Both closeEvent and the destructor come here. The flag is set before the work starts, so the
    // journal is unloaded and its export items disabled once, even if unloading leads back to this
    // method.
    if (m_unloaded)
        return;
    m_unloaded = true;
    DiaryUnload(*this);
    exportItems_.disable(this);
}

void frmDiary::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

// The tab control lays its pages out once it is shown; the controls on them are then placed
// again below its real tab strip.
void frmDiary::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A delay of 0 runs the placement when control returns to the event loop, after the pending
    // show has been handled. With this as context, the call is dropped if the window is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { places.reapply(); });
}

void frmDiary::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

// ---- views and day ----

void frmDiary::optViewAll_Click(bool)
{
    SetAllDatesView(*this);
    afterViewSwitch(true);
}

void frmDiary::optViewSingle_Click(bool)
{
    SetSingleDateView(*this);
    afterViewSwitch(false);
}

void frmDiary::afterViewSwitch(bool allDates)
{
    // Reached from the option buttons' signals as well as from the click handlers, so it may run
    // during loading; the widths are then left until the form is loaded.
    if (FormLoaded) {
        FitViewColumns(*this);
        FixGridWidths(*this);
    }
    grdMealTotals->setLeftCol(0);
    grdMealTargets->setLeftCol(0);
    if (!allDates)
        return;
    // Column 0 holds the date in these four grids; in the all-dates view the current cell is moved
    // past it, to a column further right.
    grdNotes->setCol(1);
    grdMeals->setCol(3);
    grdActivities->setCol(2);
    grdMeasurements->setCol(1);
}

QDate frmDiary::shownDate() const
{
    // A null date has two meanings: every day is shown, or the date box holds no valid day.
    // showsSingleDate tells them apart.
    if (!showsSingleDate())
        return {};
    return dateBoxDay().value_or(QDate());
}

bool frmDiary::showsSingleDate() const { return optViewSingle->isChecked(); }

void frmDiary::commitPendingEdit()
{
    // A source that does not exist is skipped; the others write their edits in the order listed.
    for (platform::DataSource* source : {datNotes, datMeals, datActivities, datMeasurements, datOtherDailyData,
                                         datLumaraJournal})
        if (source)
            source->writePendingEdits();
}

// ---- buttons and links ----

void frmDiary::cmdHelp_Click()
{
    core::ShowHelp(shell::mainWindow(), false, helpContext(SSTab1->currentIndex(), core::mainState().Lumara));
}

void frmDiary::cmdTips_Click()
{
    shell::frmMDI* mdi = shell::mainWindow();
    // The cast gives both branches the common type QWidget*. Without a main window the journal
    // itself owns the help.
    core::ShowHelp(mdi ? static_cast<QWidget*>(mdi->frmMain1) : this, false, 42);
}

void frmDiary::cmdMealSetup_Click()
{
    if (shell::frmMDI* mdi = shell::mainWindow())
        mdi->mnuPM3->popup(QCursor::pos());
}

void frmDiary::pnlLearnMore_Click()
{
    platform::Modal::messageBox(LearnMoreText, platform::Buttons::Ok, platform::Icon::Information,
                                QStringLiteral("About Net Calories"));
}

void frmDiary::openTargets()
{
    if (shell::frmMDI* mdi = shell::mainWindow())
        mdi->mnuSettingsTargets_Click();
}

// ---- measurement boxes and the body picture ----

void frmDiary::ShowBodyPicture(int index)
{
    const QPixmap picture = bodyPicture(ProfileGenderID == 1 ? BodySet::Man : BodySet::Woman, index);
    // Without a picture for this index, the old one stays and m_bodyPicture keeps its number, so
    // the field names the picture really on screen.
    if (picture.isNull())
        return;
    picBody->setPixmap(picture);
    m_bodyPicture = index;
}

void frmDiary::txtWaist1_LostFocus()
{
    // m_waistLoaded is the text from when the box got the focus. Merely passing through the box
    // therefore leaves a body fat typed by hand as it is.
    if (txtWaist1->text() == m_waistLoaded || !chkBodyFat->isChecked())
        return;
    if (const std::optional<QString> bodyFat = bodyFatFromWaist(txtWaist1->text(), dateBoxDay()))
        txtBodyFat1->setText(*bodyFat);
}

void frmDiary::grdMeasurements_WaistChanged()
{
    if (!chkBodyFat->isChecked())
        return;
    // Column 2 is the waist and column 8 the body fat. When no body fat can be worked out, column
    // 8 keeps its value.
    if (const std::optional<QString> bodyFat = bodyFatFromWaist(grdMeasurements->column(2).text(), dateBoxDay()))
        grdMeasurements->column(8).setText(*bodyFat);
}

// ---- wiring of the handlers above ----

void frmDiary::connectOwnEvents()
{
    // The engine's food setup stands behind the planner's button; here the button drops a menu.
    QObject::disconnect(cmdMealSetup, &QPushButton::clicked, this, nullptr);
    connect(cmdMealSetup, &QPushButton::clicked, this, &frmDiary::cmdMealSetup_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmDiary::cmdHelp_Click);
    connect(cmdTips, &QPushButton::clicked, this, &frmDiary::cmdTips_Click);
    // A switch makes both buttons signal, one going off and one coming on; only the one coming on
    // acts, so the work is done once per switch.
    connect(optViewAll, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            afterViewSwitch(true);
    });
    connect(optViewSingle, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            afterViewSwitch(false);
    });
    // Mouse clicks on these two reach pnlLearnMore_Click and openTargets through eventFilter.
    for (QWidget* link : {static_cast<QWidget*>(pnlLearnMore), static_cast<QWidget*>(lblTotalsMeals1)})
        link->installEventFilter(this);
    grdMealTargets->events().click = [this] { openTargets(); };
    grdMealTargets->events().dblClick = [this] { openTargets(); };
    core::installInputRules(txtDate, core::TextBoxRules);
    core::installInputRules(txtWater, core::NumberBoxRules);
    wireMeasurementBoxes();
    wireDateChecks();
    wireGridMenus();
}

void frmDiary::wireMeasurementBoxes()
{
    for (QLineEdit* box : dayMeasurementBoxes()) {
        core::installInputRules(box, core::TextBoxRules | core::InputRule::KeypadDecimal);
        // The filter delivers the focus changes by which eventFilter picks the picture and notices
        // an edited waist.
        box->installEventFilter(this);
    }
}

void frmDiary::wireDateChecks()
{
    for (DataGrid* grid : {grdMeals, grdActivities, grdMeasurements, grdNotes}) {
        platform::GridEvents& events = grid->events();
        // The engine's handler is copied before it is replaced. Calling through the events
        // reference instead would make the new handler call itself.
        auto engine = events.beforeColUpdate;
        const bool measurements = grid == grdMeasurements;
        events.beforeColUpdate = [this, grid, engine, measurements](int col, const QVariant& old, bool& cancel) {
            // The engine runs last, so it meets a date already restored and a body fat already
            // worked out from the new waist. The test for an empty handler is needed because
            // calling an empty std::function throws.
            if (col == 0)
                restoreBadDate(grid, old);
            if (measurements && col == 2)
                grdMeasurements_WaistChanged();
            if (engine)
                engine(col, old, cancel);
        };
    }
    auto engineKeyUp = grdMeals->events().keyUp;
    grdMeals->events().keyUp = [this, engineKeyUp](int& keyCode, int shift) {
        if (engineKeyUp)
            engineKeyUp(keyCode, shift);
        // keyCode is a reference, so this test sees what the engine's handler left in it: a key it
        // changed to another code no longer lines up the totals columns.
        if (keyCode == 9 || keyCode == 37 || keyCode == 39)
            SyncTotalsColumns(*this);
    };
}

void frmDiary::wireGridMenus()
{
    for (DataGrid* grid : {grdMeals, grdActivities, grdMeasurements, grdNotes}) {
        platform::GridEvents& events = grid->events();
        const bool setsPopupColumn = grid == grdMeals || grid == grdActivities;
        events.mouseDown = [grid, setsPopupColumn](int button, int, double x, double) {
            // The edit menu's items are set on every press, before a popup can open; buttons other
            // than 2 stop there.
            core::pendingHooks().SetEditMenuItems(grid);
            if (button != 2)
                return;
            if (setsPopupColumn)
                shell::OpenGridPopup(grid, x);
            else
                core::pendingHooks().ShowGridPopupMenu(grid);
        };
        events.selChange = [grid](int selType) {
            if (selType == 2)
                core::pendingHooks().SetEditMenuItems(grid);
        };
    }
}

bool frmDiary::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Returning true ends the event here, so the link does not handle the release itself.
    if (type == QEvent::MouseButtonRelease && watched == pnlLearnMore) {
        pnlLearnMore_Click();
        return true;
    }
    if ((type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) && watched == lblTotalsMeals1) {
        openTargets();
        return true;
    }
    const std::array<QLineEdit*, 8> boxes = dayMeasurementBoxes();
    // Chest, waist, hips, bicep, forearm, thigh, calf, body fat: their pictures.
    constexpr int pictures[] = {1, 4, 5, 2, 3, 6, 7, 0};
    // Boxes and pictures share the index k, so the order of dayMeasurementBoxes must match the
    // table: box 1, the waist, shows picture 4. The focus events are only observed and still go on
    // to the base class.
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        if (watched != boxes[k])
            continue;
        if (type == QEvent::FocusIn) {
            ShowBodyPicture(pictures[k]);
            if (boxes[k] == txtWaist1)
                m_waistLoaded = txtWaist1->text();
        } else if (type == QEvent::FocusOut && boxes[k] == txtWaist1) {
            txtWaist1_LostFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace journal
