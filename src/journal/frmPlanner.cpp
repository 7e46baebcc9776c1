#include "journal/frmPlanner.h"

#include "core/DesktopHelpers.h"
#include "core/InputRulesFilter.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "journal/JournalControls.h"
#include "journal/JournalDesign.h"
#include "journal/JournalLifecycle.h"
#include "journal/JournalViews.h"
#include "journal/JournalWiring.h"
#include "journal/MealGrids.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "units/DateText.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace journal {
namespace {

constexpr int MealsTab = 0;
constexpr int ExercisesTab = 1;
constexpr int HelpMeals = 69;
constexpr int HelpExercises = 73;
constexpr int HelpTips = 75;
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
    wireOwnEvents();
    Form_Load();
}

frmPlanner::~frmPlanner() = default;

void frmPlanner::buildControls()
{
    resize(twipsToPx(8160), twipsToPx(5670));
    platform::Database& db = core::MainDB();
    auto source = [&](const char* name) { return named(new platform::DataSource(db, this), QLatin1String(name)); };
    datMeals = source("datMeals");
    datActivities = source("datActivities");
    datMealTypes = source("datMealTypes");
    datMealsList = source("datMealsList");
    datActivitiesList = source("datActivitiesList");
    buildDateRow();
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    placeTwips(SSTab1, 60, 480, 8040, 5130);
    SSTab1->addTab(buildMealsPage(), QStringLiteral(" Planned Meals "));
    SSTab1->addTab(buildExercisesPage(), QStringLiteral(" Planned Exercises "));
    txtTempDate = named(new QLineEdit(this), QStringLiteral("txtTempDate"));
    txtTempDate->hide();
    cmdTemp = named(new QPushButton(this), QStringLiteral("cmdTemp"));
    placeTwips(cmdTemp, 0, 0, 15, 15);
    ddnMealTypes = named(new platform::DropDown(this), QStringLiteral("ddnMealTypes"));
    ddnMealsList = named(new platform::DropDown(this), QStringLiteral("ddnMealsList"));
    ddnActivitiesList = named(new platform::DropDown(this), QStringLiteral("ddnActivitiesList"));
}

void frmPlanner::buildDateRow()
{
    lblDate = named(new QLabel(this), QStringLiteral("lblDate"));
    lblDate->setFrameShape(QFrame::Panel);
    placeTwips(lblDate, 60, 45, 4200, 390);
    cmdPrev = newButton("cmdPrev", "<", "Click here to load the previous day", this);
    txtDate = named(new QLineEdit(this), QStringLiteral("txtDate"));
    cmdDate = newButton("cmdDate", "...", "Click here to change the date", this);
    cmdNext = newButton("cmdNext", ">", "Click here to load the next day", this);
    optViewSingle = named(new QRadioButton(QStringLiteral(" View Single Date:"), this), QStringLiteral("optViewSingle"));
    optViewAll = named(new QRadioButton(QStringLiteral(" View All Dates"), this), QStringLiteral("optViewAll"));
    placeTwips(optViewSingle, 120, 90, 1700, 300);
    placeTwips(cmdPrev, 1830, 90, 300, 300);
    placeTwips(txtDate, 2145, 90, 1200, 300);
    placeTwips(cmdDate, 3360, 90, 300, 300);
    placeTwips(cmdNext, 3675, 90, 300, 300);
    placeTwips(optViewAll, 4400, 90, 1700, 300);
    cmdHelp = newButton("cmdHelp", "&Help", "", this);
    cmdTips = newButton("cmdTips", "    &Tips...", "Click here to get tips for working with the current tab", this);
    placeTwips(cmdHelp, 6180, 75, 900, 330);
    placeTwips(cmdTips, 7125, 75, 975, 330);
    core::installInputRules(txtDate, core::TextBoxRules);
}

QWidget* frmPlanner::buildMealsPage()
{
    auto* page = new QWidget(SSTab1);
    cmdNewMeal = newButton("cmdNewMeal", "New", "Click here to add a new Food or Meal for this day", page);
    cmdDeleteMeal = newButton("cmdDeleteMeal", "Delete", "Click here to delete the currently selected Meal(s)", page);
    cmdPrintMeal = newButton("cmdPrintMeal", "Print", "", page);
    cmdMealSetup = newButton("cmdMealSetup", "Edit Foods...", "Click here to edit your list of Foods", page);
    placeOnTabPage(cmdNewMeal, 90, 420, 855, 315);
    placeOnTabPage(cmdDeleteMeal, 990, 420, 855, 315);
    placeOnTabPage(cmdPrintMeal, 1890, 420, 855, 315);
    placeOnTabPage(cmdMealSetup, 2790, 420, 1400, 315);
    grdMeals = named(new platform::DataGrid(page), QStringLiteral("grdMeals"));
    placeOnTabPage(grdMeals, 90, 780, 7860, 3300);
    grdMealTotals = named(new platform::DataGrid(page), QStringLiteral("grdMealTotals"));
    grdMealTargets = named(new platform::DataGrid(page), QStringLiteral("grdMealTargets"));
    placeOnTabPage(grdMealTotals, 2700, 4110, 5250, 270);
    placeOnTabPage(grdMealTargets, 2700, 4395, 5250, 270);
    lblTotalsMeals = newLabel(QStringLiteral("lblTotalsMeals"), QStringLiteral("Totals for 99/99/99:"), page);
    lblTotalsMeals1 = newLabel(QStringLiteral("lblTotalsMeals1"), QStringLiteral("Over (+) or Under (-) Target  "), page);
    lblTotalsMeals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotalsMeals1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeOnTabPage(lblTotalsMeals, 90, 4110, 2580, 270);
    placeOnTabPage(lblTotalsMeals1, 90, 4395, 2580, 270);
    return page;
}

QWidget* frmPlanner::buildExercisesPage()
{
    auto* page = new QWidget(SSTab1);
    cmdNewActivity = newButton("cmdNewActivity", "New", "Click here to add a new Exercise for this day", page);
    cmdDeleteActivity = newButton("cmdDeleteActivity", "Delete",
                               "Click here to delete the currently selected Exercise(s)", page);
    cmdPrintActivity = newButton("cmdPrintActivity", "Print", "Click here to print the currently displayed exercises", page);
    cmdExerciseSetup = newButton("cmdExerciseSetup", "Edit Exercises...", "Click here to edit your list of Exercises", page);
    placeOnTabPage(cmdNewActivity, 90, 420, 855, 315);
    placeOnTabPage(cmdDeleteActivity, 990, 420, 855, 315);
    placeOnTabPage(cmdPrintActivity, 1890, 420, 855, 315);
    placeOnTabPage(cmdExerciseSetup, 2790, 420, 1600, 315);
    grdActivities = named(new platform::DataGrid(page), QStringLiteral("grdActivities"));
    placeOnTabPage(grdActivities, 90, 780, 7860, 3450);
    lblTotalsActivities = newLabel(QStringLiteral("lblTotalsActivities"), QStringLiteral("Daily Totals: "), page);
    lblCaloriesActivities = newLabel(QStringLiteral("lblCaloriesActivities"), QStringLiteral("Cals"), page);
    lblMinutes = newLabel(QStringLiteral("lblMinutes"), QStringLiteral("Mins"), page);
    placeOnTabPage(lblTotalsActivities, 90, 4260, 1500, 270);
    placeOnTabPage(lblCaloriesActivities, 1620, 4260, 1500, 270);
    placeOnTabPage(lblMinutes, 3150, 4260, 1500, 270);
    return page;
}

void frmPlanner::wireGrid(platform::DataGrid* grid)
{
    platform::GridEvents& events = grid->events();
    // A date cell takes only a day; anything else goes back to what was stored.
    auto engineCheck = events.beforeColUpdate;
    events.beforeColUpdate = [grid, engineCheck](int col, const QVariant& old, bool& cancel) {
        if (col == 0 && !isDateCellText(grid->column(0).text()))
            cancel = true;
        if (engineCheck)
            engineCheck(col, old, cancel);
    };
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
    lblTotalsMeals1->installEventFilter(this);
}

void frmPlanner::Form_Load()
{
    FormLoaded = false;
    core::pendingHooks().ApplyCrewRestrictions(formName(), this);
    DiaryLoad(*this);
    initJournalColumns(*this);
    FormLoaded = true;
    setExportItems(true);
}

// The main window's two export items work on the planner's grids while it is loaded.
void frmPlanner::setExportItems(bool enabled)
{
    QWidget* main = window();
    if (!main || main == this)
        return;
    for (const char* name : {"mnuFileExportExercises", "mnuFileExportMeals"})
        if (auto* item = main->findChild<QAction*>(QLatin1String(name)))
            item->setEnabled(enabled);
}

void frmPlanner::afterViewChange()
{
    if (grdMealTotals)
        grdMealTotals->setLeftCol(0);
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
        option->setChecked(true);
        return;
    }
    setView(*this);
    afterViewChange();
}

void frmPlanner::optViewAll_Click(bool) { chooseView(optViewAll, &SetAllDatesView); }

void frmPlanner::optViewSingle_Click(bool) { chooseView(optViewSingle, &SetSingleDateView); }

void frmPlanner::cmdHelp_Click()
{
    const int tab = SSTab1->currentIndex();
    const int context = tab == MealsTab ? HelpMeals : tab == ExercisesTab ? HelpExercises : 0;
    core::ShowHelp(window(), false, context);
}

void frmPlanner::cmdTips_Click() { core::ShowHelp(window(), false, HelpTips); }

// The main window's Nutritional Targets command; it refreshes the planner when the window closes.
void frmPlanner::showTargets()
{
    if (QWidget* main = window())
        if (auto* item = main->findChild<QAction*>(QStringLiteral("mnuSettingsTargets")))
            item->trigger();
}

bool frmPlanner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblTotalsMeals1
        && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick))
        showTargets();
    return QWidget::eventFilter(watched, event);
}

QDate frmPlanner::shownDate() const { return dateBoxDay().value_or(QDate()); }

bool frmPlanner::showsSingleDate() const { return showsOneDay(*this); }

void frmPlanner::commitPendingEdit()
{
    for (platform::DataGrid* grid : {grdMeals, grdActivities})
        grid->writePendingEdits();
}

void frmPlanner::Form_Activate() { DiaryActivate(*this); }

void frmPlanner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

void frmPlanner::closeEvent(QCloseEvent* event)
{
    if (!unloaded_) {
        unloaded_ = true;
        DiaryUnload(*this);
        setExportItems(false);
    }
    QWidget::closeEvent(event);
}

} // namespace journal
