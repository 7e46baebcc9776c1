/*
 * Builds and runs the window that lists planned meals and planned exercises on two tabs, for one
 * day or for all dates. The constructor creates the controls from design measures, hands them to
 * the shared journal functions for set-up and signals, adds the planner's own handlers and then
 * loads. That order matters, because the own handlers wrap or follow those already attached.
 * FormLoaded holds back column fitting and data refreshes until the load is over. View changes
 * pass through the two radio buttons, and closing unloads the planner once.
 */
#include "journal/frmPlanner.h"

#include "core/DesktopHelpers.h"
#include "core/InputRulesFilter.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "journal/JournalControls.h"
#include "journal/JournalDesign.h"
#include "journal/JournalLayout.h"
#include "journal/JournalLifecycle.h"
#include "journal/JournalViews.h"
#include "journal/JournalWiring.h"
#include "journal/MealGrids.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "platform/TabArrows.h"
#include "units/DateText.h"
#include "units/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace journal {
namespace {

// These match the order of the addTab calls in buildControls; a page moved there needs its number
// changed here.
constexpr int MealsTab = 0;
constexpr int ExercisesTab = 1;
constexpr int HelpMeals = 69;
constexpr int HelpExercises = 73;
constexpr int HelpTips = 75;
// The grid's keyUp hands over plain integer codes, which are not the Qt::Key values, so they are
// compared with these.
constexpr int KeyTab = 9;
constexpr int KeyLeft = 37;
constexpr int KeyRight = 39;

} // namespace

bool isDateCellText(const QString& text) { return units::parseDate(text).isValid(); }

frmPlanner::frmPlanner(QWidget* parent) : QWidget(parent), JournalWindow(JournalKind::Planner)
{
    setObjectName(formName());
    setWindowTitle(QStringLiteral("Trimlog Journal"));
    buildControls();
    setUpJournalControls(*this);
    connectJournalEvents(*this);
    // wireGrid keeps the beforeColUpdate handler it finds on each grid and calls it from its own,
    // so a handler assigned after this call would drop the date test.
    wireOwnEvents();
    Form_Load();
    // Connected last, so no change can arrive while the controls are still being made.
    connect(&core::dataChanges(), &core::DataChanges::changed, this, &frmPlanner::followDataChange);
}

frmPlanner::~frmPlanner() = default;

void frmPlanner::buildControls()
{
    resize(twipsToPx(designViewWidth()), twipsToPx(designViewHeight()));
    createJournalSources(*this);
    buildDateRow();
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    platform::keepTabArrowsForTheMouse(*SSTab1);
    // The tab control is placed before its pages are built, because both page builders read its
    // width and height back from places.
    places.place(SSTab1, {120, 480, designViewWidth() - 240, designViewHeight() - 540});
    SSTab1->addTab(buildMealsPage(), QStringLiteral(" Planned Meals "));
    SSTab1->addTab(buildExercisesPage(), QStringLiteral(" Planned Exercises "));
    txtTempDate = named(new QLineEdit(this), QStringLiteral("txtTempDate"));
    txtTempDate->hide();
    cmdTemp = named(new QPushButton(this), QStringLiteral("cmdTemp"));
    // 15 twips are one pixel at 96 dpi, so the button takes up next to no room.
    places.place(cmdTemp, {0, 0, 15, 15});
    cmdTemp->setFocusPolicy(Qt::NoFocus); // no stop, nor a click's: a reader would hear a nameless button
    ddnMealTypes = named(new platform::DropDown(this), QStringLiteral("ddnMealTypes"));
    ddnMealsList = named(new platform::DropDown(this), QStringLiteral("ddnMealsList"));
    ddnActivitiesList = named(new platform::DropDown(this), QStringLiteral("ddnActivitiesList"));
}

// The controls on the left follow each other by their measures: the option starts at 120 and is
// 1995 wide, so the date box starts at 2115. The Help and Tips buttons are measured from the right
// edge: Help ends 120 before it, and Tips ends at the width less 780, which is 120 before Help
// begins.
void frmPlanner::buildDateRow()
{
    optViewSingle = named(new QRadioButton(QStringLiteral(" View Single Date:"), this), QStringLiteral("optViewSingle"));
    places.place(optViewSingle, {120, 90, 1995, 285});
    txtDate = named(new QLineEdit(this), QStringLiteral("txtDate"));
    txtDate->setAccessibleName(QStringLiteral("Date")); // captioned by its view option
    // Room for the longest short date of a locale.
    places.place(txtDate, {2115, 60, 1365, 315});
    cmdDate = newButton("cmdDate", "...", "Click here to change the date", this);
    places.place(cmdDate, {3495, 60, 345, 315});
    cmdPrev = newButton("cmdPrev", "<", "Click here to load the previous day", this);
    places.place(cmdPrev, {3900, 60, 345, 315});
    cmdNext = newButton("cmdNext", ">", "Click here to load the next day", this);
    places.place(cmdNext, {4260, 60, 345, 315});
    lblDate = newLabel(QStringLiteral("lblDate"), QString(), this);
    // With no text and a vertical line as its frame, this label is the divider between the
    // single-date controls and the all-dates option.
    lblDate->setFrameShape(QFrame::VLine);
    places.place(lblDate, {4620, 90, 15, 285});
    optViewAll = named(new QRadioButton(QStringLiteral(" View All Dates"), this), QStringLiteral("optViewAll"));
    places.place(optViewAll, {4695, 90, 1710, 285});
    cmdHelp = newButton("cmdHelp", "He&lp", "", this);
    places.place(cmdHelp, {designViewWidth() - 660, 60, 540, 315});
    cmdTips = newButton("cmdTips", "    T&ips...", "Click here to get tips for working with the current tab", this);
    places.place(cmdTips, {designViewWidth() - 1780, 60, 1000, 315});
    core::installInputRules(txtDate, core::TextBoxRules);
}

// A row of buttons under the tab strip, from the left; the layout aligns it with the grid's right.
void frmPlanner::placeButtonRow(std::initializer_list<QPushButton*> buttons)
{
    double left = 120;
    for (QPushButton* button : buttons) {
        // The width comes from the caption's size hint, so captions must be set before this runs,
        // and is at least 900. Hints of 800 and 1300 give widths of 900 and 1300; the buttons then
        // stand at 120 and 1125, and a third would start at 2530.
        const double width = std::max(900.0, units::pixelsToTwips(button->sizeHint().width()));
        places.place(button, {left, ButtonTop, width, ButtonHeight});
        left += width + 105;
    }
}

QWidget* frmPlanner::buildMealsPage()
{
    auto* page = new QWidget(SSTab1);
    cmdNewMeal = newButton("cmdNewMeal", "New", "Click here to add a new Food or Meal for this day", page);
    cmdDeleteMeal = newButton("cmdDeleteMeal", "Delete", "Click here to delete the currently selected Meal(s)", page);
    cmdPrintMeal = newButton("cmdPrintMeal", "Print", "", page);
    cmdMealSetup = newButton("cmdMealSetup", "Edit Foods...", "Click here to edit your list of Foods", page);
    placeButtonRow({cmdNewMeal, cmdDeleteMeal, cmdPrintMeal, cmdMealSetup});
    grdMeals = named(new platform::DataGrid(page), QStringLiteral("grdMeals"));
    // The 975 left free below the grid holds two rows, the day's totals and the difference from
    // the targets. The exercises page has one such row and leaves 660.
    places.place(grdMeals, {120, GridTop, places.width(SSTab1) - 300, places.height(SSTab1) - GridTop - 975});
    // Both rows are measured from the grid's right edge, so the grid has to be placed first. The
    // number grids start 4000 to the left of that edge and are 3700 wide, ending 300 short of it.
    const double right = places.right(grdMeals);
    const double bottom = places.bottom(grdMeals);
    grdMealTotals = named(new platform::DataGrid(page), QStringLiteral("grdMealTotals"));
    places.place(grdMealTotals, {right - 4000, bottom, 3700, LineHeight});
    grdMealTargets = named(new platform::DataGrid(page), QStringLiteral("grdMealTargets"));
    // The second row starts 15 higher than the first one ends, so that the two overlap by that
    // much.
    places.place(grdMealTargets, {right - 4000, bottom + LineHeight - 15, 3700, LineHeight});
    lblTotalsMeals = newLabel(QStringLiteral("lblTotalsMeals"), QStringLiteral("Totals for 99/99/99:"), page);
    places.place(lblTotalsMeals, {right - 5985, bottom, 2000, LineHeight});
    lblTotalsMeals1 = newLabel(QStringLiteral("lblTotalsMeals1"), QStringLiteral("Over (+) or Under (-) Target  "), page);
    // Both captions end at the same point, since 6685 less 2700 and 5985 less 2000 are each 3985
    // from the grid's right edge; right alignment then brings their text up to the numbers.
    places.place(lblTotalsMeals1, {right - 6685, bottom + LineHeight - 15, 2700, LineHeight});
    lblTotalsMeals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotalsMeals1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return page;
}

QWidget* frmPlanner::buildExercisesPage()
{
    auto* page = new QWidget(SSTab1);
    cmdNewActivity = newButton("cmdNewActivity", "New", "Click here to add a new Exercise for this day", page);
    cmdDeleteActivity =
        newButton("cmdDeleteActivity", "Delete", "Click here to delete the currently selected Exercise(s)", page);
    cmdPrintActivity =
        newButton("cmdPrintActivity", "Print", "Click here to print the currently displayed exercises", page);
    cmdExerciseSetup =
        newButton("cmdExerciseSetup", "Edit Exercises...", "Click here to edit your list of Exercises", page);
    placeButtonRow({cmdNewActivity, cmdDeleteActivity, cmdPrintActivity, cmdExerciseSetup});
    grdActivities = named(new platform::DataGrid(page), QStringLiteral("grdActivities"));
    places.place(grdActivities, {120, GridTop, places.width(SSTab1) - 300, places.height(SSTab1) - GridTop - 660});
    const double bottom = places.bottom(grdActivities);
    lblTotalsActivities = newLabel(QStringLiteral("lblTotalsActivities"), QStringLiteral("Daily Totals: "), page);
    // The three labels stand edge to edge: 120 and 2400 give 2520, and another 800 gives 3320.
    places.place(lblTotalsActivities, {120, bottom, 2400, LineHeight});
    lblMinutes = newLabel(QStringLiteral("lblMinutes"), QStringLiteral("Mins"), page);
    places.place(lblMinutes, {2520, bottom, 800, LineHeight});
    lblCaloriesActivities = newLabel(QStringLiteral("lblCaloriesActivities"), QStringLiteral("Cals"), page);
    places.place(lblCaloriesActivities, {3320, bottom, 1600, LineHeight});
    return page;
}

void frmPlanner::wireGrid(platform::DataGrid* grid)
{
    platform::GridEvents& events = grid->events();
    // A date cell takes only a day; anything else goes back to what was stored.
    auto engineCheck = events.beforeColUpdate;
    // The earlier handler was copied before this assignment replaces it. It runs after the date
    // test even when that test has already set cancel, and it may be empty, hence the check before
    // the call. Only column 0 is tested as a date.
    events.beforeColUpdate = [grid, engineCheck](int col, const QVariant& old, bool& cancel) {
        if (col == 0 && !isDateCellText(grid->column(0).text()))
            cancel = true;
        if (engineCheck)
            engineCheck(col, old, cancel);
    };
    // Any mouse button sets the Edit menu for this grid, before gridRightPress is given the button
    // and the position.
    events.mouseDown = [grid](int button, int, double x, double) {
        core::pendingHooks().SetEditMenuItems(grid);
        gridRightPress(grid, button, x);
    };
    events.selChange = [grid](int selType) {
        if (selType == 2)
            core::pendingHooks().SetEditMenuItems(grid);
    };
}

void frmPlanner::wireOwnEvents()
{
    wireGrid(grdMeals);
    wireGrid(grdActivities);
    // The totals and targets follow keyboard moves between the meals grid's columns.
    grdMeals->events().keyUp = [this](int& keyCode, int) {
        if (keyCode == KeyTab || keyCode == KeyLeft || keyCode == KeyRight)
            SyncTotalsColumns(*this);
    };
    // Runs after the engine's own handler of the same option.
    connect(optViewAll, &QRadioButton::toggled, this, [this](bool on) {
        // Changing the view toggles both options, one off and one on. Only the one turned on acts,
        // so afterViewChange runs once for each switch.
        if (on)
            afterViewChange();
    });
    connect(optViewSingle, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            afterViewChange();
    });
    connect(cmdHelp, &QPushButton::clicked, this, &frmPlanner::cmdHelp_Click);
    connect(cmdTips, &QPushButton::clicked, this, &frmPlanner::cmdTips_Click);
    grdMealTargets->events().click = [this] { showTargets(); };
    grdMealTargets->events().dblClick = [this] { showTargets(); };
    // A QLabel has no clicked signal, so its mouse events are caught in eventFilter.
    lblTotalsMeals1->installEventFilter(this);
}

void frmPlanner::Form_Load()
{
    // While this is false, a view toggled during the load does not fit columns that are not set up
    // yet, and followDataChange returns at once.
    FormLoaded = false;
    core::pendingHooks().ApplyCrewRestrictions(formName(), this);
    DiaryLoad(*this);
    initJournalColumns(*this);
    FormLoaded = true;
    // Paired with the disable call in closeEvent, which runs once for each planner.
    exportItems_.enable(this);
}

void frmPlanner::afterViewChange()
{
    if (FormLoaded) {
        FitViewColumns(*this);
        FixGridWidths(*this);
    }
    if (grdMealTotals)
        grdMealTotals->setLeftCol(0);
    // The all-dates view moves the current cell to column 3 of the meals and column 2 of the
    // exercises; the single-date view leaves it where it is.
    if (optViewAll->isChecked()) {
        grdMeals->setCol(3);
        grdActivities->setCol(2);
    }
}

// Choosing an option runs the engine's switch and afterViewChange (both answer its toggle); an
// option chosen already runs them here.
void frmPlanner::chooseView(QRadioButton* option, void (*setView)(JournalWindow&))
{
    if (!option->isChecked()) {
        // setChecked emits toggled before it returns, so both handlers have finished here. Going
        // on to the calls below would run the switch twice.
        option->setChecked(true);
        return;
    }
    setView(*this);
    afterViewChange();
}

void frmPlanner::optViewAll_Click(bool) { chooseView(optViewAll, &SetAllDatesView); }

void frmPlanner::optViewSingle_Click(bool) { chooseView(optViewSingle, &SetSingleDateView); }

// Another window changed what the planner shows: its lists, its rows and totals in the view it
// has; the user stays where they were in each grid. At a switch or Log Off the main window takes
// the planner down instead.
void frmPlanner::followDataChange(core::DataChange change)
{
    // A planner that is still loading, already unloaded or hidden ignores the change.
    if (change == core::DataChange::LogOff || !FormLoaded || unloaded_ || isHidden())
        return;
    // The callback chooses the view the planner already has. With its option still checked,
    // chooseView calls the set function directly, since no toggle would be emitted.
    DiaryFollowChange(*this, [this] {
        if (isAllDatesView(*this))
            optViewAll_Click(true);
        else
            optViewSingle_Click(true);
    });
}

void frmPlanner::cmdHelp_Click()
{
    const int tab = SSTab1->currentIndex();
    // The first tab gives 69 and the second 73; any other index, such as the -1 of a tab control
    // without a current page, gives 0.
    const int context = tab == MealsTab ? HelpMeals : tab == ExercisesTab ? HelpExercises : 0;
    core::ShowHelp(window(), false, context);
}

void frmPlanner::cmdTips_Click() { core::ShowHelp(window(), false, HelpTips); }

// The main window's Nutritional Targets command; it refreshes the planner when the window closes.
void frmPlanner::showTargets()
{
    // The command is found by its object name in the top-level window. If the action is renamed or
    // the planner stands in another window, a click does nothing.
    if (QWidget* main = window())
        if (auto* item = main->findChild<QAction*>(QStringLiteral("mnuSettingsTargets")))
            item->trigger();
}

bool frmPlanner::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only watched, not consumed: it still goes on to the label.
    if (watched == lblTotalsMeals1
        && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick))
        showTargets();
    return QWidget::eventFilter(watched, event);
}

// A date box without a day gives a null QDate, so callers have to test isValid.
QDate frmPlanner::shownDate() const { return dateBoxDay().value_or(QDate()); }

bool frmPlanner::showsSingleDate() const { return showsOneDay(*this); }

void frmPlanner::commitPendingEdit()
{
    // Both grids are written, whichever tab is in front.
    for (platform::DataGrid* grid : {grdMeals, grdActivities})
        grid->writePendingEdits();
}

void frmPlanner::Form_Activate() { DiaryActivate(*this); }

void frmPlanner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The controls get their new sizes before the grid widths are fixed.
    ResizeControls(*this);
    FixGridWidths(*this);
}

// The tab control lays its pages out once it is shown; the controls on them are then placed
// again below its real tab strip.
void frmPlanner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A zero timer fires once control is back in the event loop, after the pending layout. With
    // this as its context, it is dropped if the planner is deleted first.
    QTimer::singleShot(0, this, [this] { places.reapply(); });
}

void frmPlanner::closeEvent(QCloseEvent* event)
{
    // A second close event must not unload again. The flag is set before DiaryUnload, so a data
    // change announced during the unload is ignored by followDataChange.
    if (!unloaded_) {
        unloaded_ = true;
        DiaryUnload(*this);
        exportItems_.disable(this);
    }
    QWidget::closeEvent(event);
}

} // namespace journal
