/*
 * Shows one day's notes, meals, exercises and measurements, and a programme page, on the tabs of a
 * small tool window. The constructor builds the controls at a design size, attaches the shared
 * journal handlers and restores the saved placement, but binds no day. The day comes later through
 * openOnDay or followDay, which both end in bindDay. Changes made by other windows are read at
 * once when the window is visible, or noted in readOnShow_ and read when it shows again.
 * FormLoaded and closed_ keep such changes out before the load is done and after the close.
 */
#include "journal/frmQuickDiary.h"

#include "core/InputRulesFilter.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/WindowGeometry.h"
#include "core/WindowHelpers.h"
#include "core/WindowLayout.h"
#include "journal/DayTotals.h"
#include "journal/JournalControls.h"
#include "journal/JournalDesign.h"
#include "journal/JournalLayout.h"
#include "journal/JournalLifecycle.h"
#include "journal/JournalViews.h"
#include "journal/JournalWiring.h"
#include "journal/LumaraPage.h"
#include "journal/MealGrids.h"
#include "journal/MeasurementCompare.h"
#include "journal/Water.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "platform/ReaderNames.h"
#include "platform/StepBar.h"
#include "platform/TabArrows.h"
#include "shell/NavPictureButton.h"
#include "shell/ShellState.h"
#include "shell/frmMDI.h"
#include "shell/frmMain.h"
#include "units/NumberText.h"
#include "units/Rounding.h"
#include "units/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTabWidget>

namespace journal {
namespace {

constexpr int NotesPage = 0;
constexpr int MealsPage = 1;
// The numbers follow the order of the addTab calls in buildControls. This one is also used on the
// journal's own tab control in cmdLumara_Click, so the page must have the same index in both
// windows.
constexpr int LumaraPage = 4;
// The window as designed: its controls are placed for this size, then scaled to the saved one.
constexpr double DesignWidth = 8235;
constexpr double DesignHeight = 2760;
// The grids leave room under them for the totals row above the page's lower frame.
constexpr double GridHeight = 1275;

// At 96 dpi a pixel is 15 twips, so a window 549 pixels wide gives 8235, the design width.
int twips(int pixels) { return int(units::roundHalfEven(units::pixelsToTwips(pixels))); }

} // namespace

frmQuickDiary::frmQuickDiary(QWidget* owner) : QWidget(owner, Qt::Tool), JournalWindow(JournalKind::QuickJournal)
{
    setObjectName(formName());
    setWindowTitle(QStringLiteral("Quick Journal for This Day"));
    // CustomizeWindowHint drops the default title bar buttons, which leaves the title and the
    // close button: the user gets no button to minimise or maximise.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // Qt deletes the window after an accepted close, so a plain pointer to it must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(twipsToPx(core::DefaultQDWidth), twipsToPx(core::DefaultQDHeight));
    buildControls();
    setUpJournalControls(*this);
    connectJournalEvents(*this);
    // The mouseDown and splitterMove handlers are assigned outright and replace whatever was set
    // before, so this comes after the shared wiring.
    wireOwnEvents();
    Form_Load();
    connect(&core::dataChanges(), &core::DataChanges::changed, this, &frmQuickDiary::followDataChange);
}

frmQuickDiary::~frmQuickDiary() = default;

void frmQuickDiary::buildControls()
{
    resize(twipsToPx(DesignWidth), twipsToPx(DesignHeight));
    createJournalSources(*this);

    // The window has no visible date row. The box starts with a text that is no day, and openOnDay
    // or followDay sets the real one.
    txtDate = named(new QLineEdit(QStringLiteral("date"), this), QStringLiteral("txtDate"));
    txtDate->hide();
    txtTempDate = named(new QLineEdit(this), QStringLiteral("txtTempDate"));
    txtTempDate->hide();
    cmdTemp = named(new QPushButton(this), QStringLiteral("cmdTemp"));
    places.place(cmdTemp, {0, 0, 15, 15});
    cmdTemp->setFocusPolicy(Qt::NoFocus); // no stop, nor a click's: a reader would hear a nameless button
    cmdClose = newButton("cmdClose", "Close", "Click here to close the Quick Journal window", this);
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    platform::keepTabArrowsForTheMouse(*SSTab1);
    places.place(SSTab1, {60, 60, DesignWidth - 120, DesignHeight - 420});
    SSTab1->addTab(buildNotesPage(), QStringLiteral(" Notes "));
    SSTab1->addTab(buildMealsPage(), QStringLiteral(" Meals/Snacks "));
    SSTab1->addTab(buildExercisesPage(), QStringLiteral(" Exercises/Workouts "));
    SSTab1->addTab(buildMeasurementsPage(), QStringLiteral(" Body Measurements "));
    SSTab1->addTab(buildLumaraPage(), QStringLiteral("LUMARA Journal "));
    // The button lies over the right end of the tab strip: it starts at 7245 and ends at 8100, 135
    // before the design's right edge.
    places.place(cmdClose, {DesignWidth - 855 - 135, 30, 855, 285});
    // It was created before the tab control and would lie beneath it, since later siblings are
    // stacked on top.
    cmdClose->raise();
    ddnMealTypes = named(new platform::DropDown(this), QStringLiteral("ddnMealTypes"));
    ddnMealsList = named(new platform::DropDown(this), QStringLiteral("ddnMealsList"));
    ddnActivitiesList = named(new platform::DropDown(this), QStringLiteral("ddnActivitiesList"));
}

QWidget* frmQuickDiary::buildNotesPage()
{
    auto* page = new QWidget(SSTab1);
    pnlNotes = named(new QFrame(page), QStringLiteral("pnlNotes"));
    places.place(pnlNotes, {90, 750, 7935, 1470});
    // The box stands on the page over its frame; the layout keeps it inside.
    txtNotes = named(new QPlainTextEdit(page), QStringLiteral("txtNotes"));
    // The box is inset by 15 on each side of the frame: 7935 less 30 is 7905, and 1470 less 30 is
    // 1440. Both are children of the page, so the two sets of numbers have to be changed together.
    places.place(txtNotes, {105, 765, 7905, 1440});
    // The Tab key moves on to the next control, so it cannot type a tab character into a note.
    txtNotes->setTabChangesFocus(true);
    txtNotes->setAccessibleName(QStringLiteral("Notes")); // the page's caption: the box has none
    cmdNewNote = newButton("cmdNewNote", "New", "Click here to add a new Note for this day", page);
    cmdDeleteNote = newButton("cmdDeleteNote", "Delete", "Click here to delete the Notes for this day", page);
    places.place(cmdNewNote, {6210, 390, 855, 315});
    places.place(cmdDeleteNote, {7170, 390, 855, 315});
    return page;
}

QWidget* frmQuickDiary::buildMealsPage()
{
    auto* page = new QWidget(SSTab1);
    grdMeals = named(new platform::DataGrid(page), QStringLiteral("grdMeals"));
    // The grid ends at 780 plus 1275, or 2055, which leaves 15 above the totals caption and 30
    // above the totals row.
    places.place(grdMeals, {90, 780, 7935, GridHeight});
    grdMealTotals = named(new platform::DataGrid(page), QStringLiteral("grdMealTotals"));
    places.place(grdMealTotals, {1500, 2085, 6405, 255});
    lblTotalsMeals = newLabel(QStringLiteral("lblTotalsMeals"), QStringLiteral("Daily Totals:"), page);
    places.place(lblTotalsMeals, {90, 2070, 1395, 255});
    cmdNewMeal = newButton("cmdNewMeal", "New", "Click here to add a new Food or Meal for this day", page);
    cmdDeleteMeal = newButton("cmdDeleteMeal", "Delete", "Click here to delete the currently selected Meal(s)", page);
    cmdPlannedMeals = newButton("cmdPlannedMeals", "Today's Plan...",
                             "Click here to view and select your planned meals for today.", page);
    places.place(cmdNewMeal, {4530, 390, 855, 315});
    places.place(cmdDeleteMeal, {5490, 390, 855, 315});
    places.place(cmdPlannedMeals, {6450, 390, 1575, 315});
    lblWater1 = newLabel(QStringLiteral("lblWater1"), QStringLiteral("Water:"), page);
    places.place(lblWater1, {90, 420, 690, 255});
    pnlWater = named(new QFrame(page), QStringLiteral("pnlWater"));
    places.place(pnlWater, {780, 390, 1215, 360});
    txtWater = named(new QLineEdit(pnlWater), QStringLiteral("txtWater"));
    // The box and the step bar are children of the frame, so their positions count from its corner
    // and not from the page's.
    places.place(txtWater, {45, 45, 795, 270});
    platform::nameByCaption(lblWater1, txtWater); // its caption stands outside the box's frame
    sclWater = named(new platform::StepBar(Qt::Vertical, pnlWater), QStringLiteral("sclWater"));
    sclWater->setAccessibleName(QStringLiteral("Add or Remove a Glass of Water"));
    places.place(sclWater, {870, 15, 300, 330});
    // The upper arrow counts a glass more.
    sclWater->setRange(-10000, 10000);
    sclWater->setInvertedControls(true);
    sclWater->setInvertedAppearance(true);
    return page;
}

QWidget* frmQuickDiary::buildExercisesPage()
{
    auto* page = new QWidget(SSTab1);
    grdActivities = named(new platform::DataGrid(page), QStringLiteral("grdActivities"));
    places.place(grdActivities, {90, 780, 7935, GridHeight});
    lblTotalsActivities = newLabel(QStringLiteral("lblTotalsActivities"), QStringLiteral("Daily Totals: "), page);
    lblCaloriesActivities = newLabel(QStringLiteral("lblCaloriesActivities"), QStringLiteral("Cals"), page);
    lblMinutes = newLabel(QStringLiteral("lblMinutes"), QStringLiteral("Mins"), page);
    // The totals stand at 2085, 30 below the end of the grid.
    places.place(lblTotalsActivities, {90, 2085, 1300, 255});
    places.place(lblCaloriesActivities, {1400, 2085, 1500, 255});
    places.place(lblMinutes, {2950, 2085, 1500, 255});
    cmdNewActivity = newButton("cmdNewActivity", "New", "Click here to add a new Exercise for this day", page);
    cmdDeleteActivity = newButton("cmdDeleteActivity", "Delete",
                               "Click here to delete the currently selected Exercise(s)", page);
    cmdPlannedActivities = newButton("cmdPlannedActivities", "Today's Plan...",
                                  "Click here to view and select your planned exercises for today.", page);
    places.place(cmdNewActivity, {4530, 390, 855, 315});
    places.place(cmdDeleteActivity, {5490, 390, 855, 315});
    places.place(cmdPlannedActivities, {6450, 390, 1575, 315});
    return page;
}

QWidget* frmQuickDiary::buildMeasurementsPage()
{
    auto* page = new QWidget(SSTab1);
    // The three arrays run in parallel: entry k of each belongs to the same measurement, so an
    // addition must go to the same place in all of them and raise the loop's count.
    const char* names[] = {"Chest", "Waist", "Hips", "Bicep", "Forearm", "Thigh", "Calf", "BodyFat"};
    const char* captions[] = {"Chest:", "Waist:", "Hips/Buttocks:", "Bicep:", "Forearm:", "Thigh:", "Calf:",
                              "Body Fat %:"};
    // These are pointers to the window's own fields, so that the loop can store each new box in
    // its field.
    QLineEdit** boxes[] = {&txtChest1,   &txtWaist1, &txtHips1, &txtBicep1,
                           &txtForearm1, &txtThigh1, &txtCalf1, &txtBodyFat1};
    for (int k = 0; k < 8; ++k) {
        const QString name = QLatin1String(names[k]);
        // Two columns of four. Thigh is entry 5, so it stands in the right column at 3990, with
        // its top at 450 plus one step of 390, which is 840.
        const double left = k < 4 ? 90 : 3990;
        const double top = 450 + (k % 4) * 390;
        // The object names are put together from the array: Thigh gives pnlThigh1, lblThigh1 and
        // txtThigh1.
        auto* frame = named(new QFrame(page), QStringLiteral("pnl") + name + QLatin1Char('1'));
        frame->setFrameShape(QFrame::Panel);
        places.place(frame, {left, top, 1650, 330});
        QLabel* caption = newLabel(QStringLiteral("lbl") + name + QLatin1Char('1'), QLatin1String(captions[k]), frame);
        places.place(caption, {60, 30, 1560, 270});
        *boxes[k] = named(new QLineEdit(page), QStringLiteral("txt") + name + QLatin1Char('1'));
        places.place(*boxes[k], {left + 1695, top, 1110, 330});
        // The caption stands in its own frame, apart from the box.
        platform::nameByCaption(caption, *boxes[k]);
        core::installInputRules(*boxes[k], core::InputRule::SelectAll | core::InputRule::EnterToTab
                                               | core::InputRule::KeypadDecimal);
        QLabel* unit = newLabel(QStringLiteral("lblUom_%1").arg(k), k == 7 ? QStringLiteral("%") : QString(), page);
        // In the right column the unit starts at 6840 and ends at 7290, exactly where the New and
        // Delete buttons begin.
        places.place(unit, {left + 2850, top + 30, 450, 270});
        // Appended in loop order, so an index into lblUom is the measurement's index. Body fat has
        // its fixed percent sign here, and the other units start empty.
        lblUom.append(unit);
    }
    cmdNewMeasurement = newButton("cmdNewMeasurement", "New", "Click here to add new Measurements for this day", page);
    cmdDeleteMeasurement = newButton("cmdDeleteMeasurement", "Delete",
                                  "Click here to delete the Measurements for this day", page);
    places.place(cmdNewMeasurement, {7290, 450, 675, 315});
    places.place(cmdDeleteMeasurement, {7290, 810, 675, 315});
    return page;
}

QWidget* frmQuickDiary::buildLumaraPage()
{
    auto* page = new QWidget(SSTab1);
    pnlLumara = newLabel(QStringLiteral("pnlLumara"),
                      QStringLiteral("To enter your LUMARA Journal information, click the button below or click the "
                                     "Journal button at the left of the calendar."),
                      page);
    pnlLumara->setWordWrap(true);
    pnlLumara->setAlignment(Qt::AlignCenter);
    // The zero positions are only a start: centreLumaraPanel moves the text and the button to the
    // middle of the page at each resize while the programme is on.
    places.place(pnlLumara, {0, 0, 5400, 600});
    cmdLumara = newButton("cmdLumara", "Go to LUMARA Journal", "Click here to go to your LUMARA Journal for this day", page);
    places.place(cmdLumara, {0, 0, 2400, 375});
    return page;
}

void frmQuickDiary::wireOwnEvents()
{
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdLumara, &QPushButton::clicked, this, &frmQuickDiary::cmdLumara_Click);
    for (platform::DataGrid* grid : {grdMeals, grdActivities}) {
        // The grid pointer is captured by value, because the loop variable is gone by the time the
        // handler runs.
        grid->events().mouseDown = [grid](int button, int, double x, double) { gridRightPress(grid, button, x); };
    }
    // Moving the splitter has no lasting effect, as each move sets it back to 2.
    grdMeals->events().splitterMove = [this] { grdMeals->setSplitterPos(2); };
    // Both boxes are watched for the loss of focus, which eventFilter passes on to their handlers.
    txtWaist1->installEventFilter(this);
    txtWater->installEventFilter(this);
    core::installInputRules(txtWater, core::TextBoxRules);
}

// The steps of the window's load; the day is bound afterwards by whoever opened it.
void frmQuickDiary::Form_Load()
{
    // False during the load, so that the resize from placing the window is not noted as a size the
    // user chose.
    FormLoaded = false;
    DiaryLoad(*this);
    showLumaraPage();
    core::WindowGeometry& g = core::windowGeometry();
    // The same call with true in closeEvent does the saving. It has to come before the geometry is
    // used below.
    core::LoadSaveWindowLayout(false, core::QuickJournalSize);
    // The controls are laid out from the design size to the saved one.
    size_ = {DesignWidth, DesignHeight, DesignWidth, DesignHeight};
    // The larger of the saved and the default size is taken, so a saved width of 0 opens the
    // window at the default width. size_ is set beforehand because placing the window can already
    // run resizeEvent, which uses it.
    core::placeRememberedWindow(this, g.QDLeft, g.QDTop, std::max(g.QDWidth, core::DefaultQDWidth),
                                std::max(g.QDHeight, core::DefaultQDHeight));
    core::mainState().QuickDiaryOpen = true;
    SetMealFields(*this);
    initJournalColumns(*this);
    // Each total under its nutrient's caption, as on the journal: the row starts under the
    // servings, which Total1 spans with the first nutrient.
    copyTotalsWidths(*this);
    // Runs after the widths are copied, in the same order as in readFile.
    SyncTotalsColumns(*this);
    // From here on, resizes are noted and other windows' changes are followed.
    FormLoaded = true;
}

// The programme's page only while the programme is on; it is never the page opened first.
void frmQuickDiary::showLumaraPage()
{
    const bool on = core::mainState().Lumara;
    // The tab is hidden and not removed, so the page indexes hold whether the programme is on or
    // off.
    SSTab1->setTabVisible(LumaraPage, on);
    // The second test looks at the option and not at the current page: a default tab of 4 opens
    // the meals page even while the programme is on.
    if (SSTab1->currentIndex() == LumaraPage || core::options().DefaultDiaryTab == LumaraPage)
        SSTab1->setCurrentIndex(MealsPage);
}

bool frmQuickDiary::bindDay()
{
    // On false, the rows stay with the day they had, and the calendar's date is set back to that
    // day if there is one. The boxes and totals below are then not read.
    if (!SetDiaryRecordSources(*this)) {
        // The calendar follows the day kept.
        if (rowsDay)
            core::mainState().ActiveDate = *rowsDay;
        return false;
    }
    LoadOtherDailyData(*this);
    findLumaraPage(*this);
    UpdateDiaryTotals(MealTotals, *this);
    UpdateDiaryTotals(ExerciseTotals, *this);
    // Taken after the day's data is loaded, so that leaving the waist box untouched does not count
    // as a change.
    waistAsLoaded_ = txtWaist1->text();
    return true;
}

// Another window changed what the day shows: the window reads the file again, or goes at Log Off
// (it shows a profile's data, and nobody is logged on).
void frmQuickDiary::followDataChange(core::DataChange change)
{
    // A change before the load is done has nothing to refresh, and after the close the day is
    // already unloaded.
    if (!FormLoaded || closed_)
        return;
    // Tested before the hidden state, so that a hidden window closes at Log Off too.
    if (change == core::DataChange::LogOff)
        close();
    else if (isHidden())
        readOnShow_ = true;
    else
        readFile();
}

// The lists, the nutrient columns and totals row, then the day's rows and totals, the user staying
// where they were in each grid.
void frmQuickDiary::readFile()
{
    // The columns and totals row are set up first, and bindDay then fills them. Its result is not
    // needed here, since a refused day leaves the earlier one in place.
    DiaryFollowChange(*this, [this] {
        SetMealFields(*this);
        copyTotalsWidths(*this);
        SyncTotalsColumns(*this);
        bindDay();
    });
}

void frmQuickDiary::openOnDay(const QDate& day)
{
    show();
    raise();
    // Clears both state bits and keeps the others, so a minimised window comes back at its normal
    // size.
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    showDateBoxDay(day);
    // Lets the waiting show, layout and paint events run, so the window is on the screen before
    // the day's rows are read. Other queued handlers can run here as well; the day is already set
    // by then.
    QCoreApplication::processEvents();
    bindDay();
}

bool frmQuickDiary::followDay(const QDate& day)
{
    // False here means that nothing had to be done, while below it means that the day was not
    // bound. A caller cannot tell the two apart from the result.
    if (dateBoxDay() == day)
        return false;
    // The current cell is moved to column 2 while the old day's rows are still bound.
    grdMeals->setCol(2);
    showDateBoxDay(day);
    return bindDay();
}

void frmQuickDiary::placeWindow(int left, int top, int width, int height)
{
    core::placeRememberedWindow(this, left, top, width, height);
}

void frmQuickDiary::commitPendingEdit()
{
    // This writes through the data sources, where the planner's version writes through its grids.
    for (platform::DataSource* source : {datOtherDailyData, datNotes, datMeasurements})
        source->writePendingEdits();
}

// The navigation frame's Journal button (the journal opens on the calendar's day, the quick journal
// hides), then the journal's programme page.
void frmQuickDiary::cmdLumara_Click()
{
    shell::frmMDI* mdi = shell::mainWindow();
    if (!mdi || !mdi->navFrame)
        return;
    // click runs the button's handlers before it returns, so the current form read below is the
    // one they have left in place.
    mdi->navFrame->cmdDiary->click();
    // The cast gives null if the current form is no journal window, and isJournal then rules out
    // the other kinds built on JournalWindow. In either case no tab is changed.
    auto* journal = dynamic_cast<JournalWindow*>(shell::shellState().CurrentForm.data());
    if (journal && journal->isJournal() && journal->SSTab1)
        journal->SSTab1->setCurrentIndex(LumaraPage);
}

// With automatic body fat on, a changed waist gives the day's body fat (the profile's latest
// weight on or before the day).
void frmQuickDiary::txtWaist1_LostFocus()
{
    // Without a new waist text nothing is worked out, so a body fat typed by hand survives a mere
    // pass through the waist box.
    if (!core::options().BodyFat || txtWaist1->text() == waistAsLoaded_)
        return;
    // No result leaves the body fat box as it was.
    if (const std::optional<QString> bodyFat = bodyFatFromWaist(txtWaist1->text(), dateBoxDay()))
        txtBodyFat1->setText(*bodyFat);
    // Remembered even when there was no result, so that the same text is not worked out again each
    // time the box is left.
    waistAsLoaded_ = txtWaist1->text();
}

void frmQuickDiary::txtWater_LostFocus()
{
    // Text that cannot be read as a number becomes 0; readable text stays as typed.
    if (!units::parseNumber(txtWater->text()))
        txtWater->setText(QStringLiteral("0"));
}

bool frmQuickDiary::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus is also lost when another window comes to the front or a popup such as the box's
        // context menu opens. The user has not finished with the box then, so the handlers wait
        // for a real move to another control.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == txtWaist1)
                txtWaist1_LostFocus();
            else if (watched == txtWater)
                txtWater_LostFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool frmQuickDiary::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        DiaryActivate(*this);
    return QWidget::event(event);
}

void frmQuickDiary::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only sizes after the load are noted; the one set by Form_Load comes from the saved layout.
    if (FormLoaded)
        core::noteQuickJournalSize(*this);
    size_.width = twips(width());
    size_.height = twips(height());
    // The order counts: the controls get their sizes from the new window size, then the grid
    // widths are fixed, and the programme page is centred last, on the page as it now stands.
    ResizeQuickJournalControls(*this, size_);
    FixGridWidths(*this);
    centreLumaraPanel();
}

// The tab control lays its pages out once it is shown; the controls on them are then placed
// again below its real tab strip.
void frmQuickDiary::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The zero timer waits until the pending layout is done, and is dropped if the window is
    // deleted before it fires.
    QTimer::singleShot(0, this, [this] { places.reapply(); });
    if (readOnShow_) {
        // Cleared before reading, so that another show event during the read does not start a
        // second one.
        readOnShow_ = false;
        readFile();
    }
}

// Hidden by the main window (not minimised): what another window writes meanwhile is read when
// it shows again.
void frmQuickDiary::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Qt marks a hide as spontaneous when the window system causes it, as with minimising. Hides
    // made by the program set the flag, except the one that belongs to a close.
    if (FormLoaded && !closed_ && !event->spontaneous())
        readOnShow_ = true;
}

void frmQuickDiary::centreLumaraPanel()
{
    if (!core::mainState().Lumara)
        return;
    QWidget* page = pnlLumara->parentWidget();
    pnlLumara->move((page->width() - pnlLumara->width()) / 2, (page->height() - pnlLumara->height()) / 2);
    // The button is centred, then moved down by the panel's height and 60 twips. On a page 300
    // pixels high with a panel of 40 and a button of 24, the panel covers 130 to 170 and, with 4
    // pixels for the 60 twips at 96 dpi, the button starts at 138 + 40 + 4 = 182.
    cmdLumara->move((page->width() - cmdLumara->width()) / 2,
                    (page->height() - cmdLumara->height()) / 2 + pnlLumara->height() + twipsToPx(60));
}

void frmQuickDiary::closeEvent(QCloseEvent* event)
{
    // The layout is saved first, while the window still has its size, position and state.
    core::LoadSaveWindowLayout(true, core::QuickJournalSize, windowState());
    DiaryUnload(*this);
    // Set before the base class finishes the close, so the hide that follows does not ask for
    // another read and later data changes are ignored.
    closed_ = true;
    QWidget::closeEvent(event);
}

} // namespace journal
