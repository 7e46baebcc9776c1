#include "journal/frmPlanner.h"

#include "core/DesktopHelpers.h"
#include "core/InputRulesFilter.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "journal/JournalDesign.h"
#include "journal/JournalLifecycle.h"
#include "journal/JournalViews.h"
#include "journal/JournalWiring.h"
#include "journal/MealGrids.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "units/DateText.h"
#include "units/Rounding.h"
#include "units/Twips.h"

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

int px(double twips) { return int(units::roundHalfEven(units::twipsToPixels(twips))); }

template <typename Control>
Control* named(Control* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

template <typename Control>
Control* named(Control* control, const QString& name, const QString& tip)
{
    control->setObjectName(name);
    control->setToolTip(tip);
    return control;
}

QPushButton* button(const char* name, const char* caption, const char* tip, QWidget* parent)
{
    return named(new QPushButton(QLatin1String(caption), parent), QLatin1String(name), QLatin1String(tip));
}

QLabel* label(const char* name, const char* caption, QWidget* parent)
{
    return named(new QLabel(QLatin1String(caption), parent), QLatin1String(name));
}

void place(QWidget* control, double left, double top, double width, double height)
{
    control->setGeometry(px(left), px(top), px(width), px(height));
}

// Controls on a tab page are designed relative to the tab control, its strip included.
void placeOnPage(QWidget* control, double left, double top, double width, double height)
{
    place(control, left, top - 330, width, height);
}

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
    resize(px(8160), px(5670));
    platform::Database& db = core::MainDB();
    auto source = [&](const char* name) { return named(new platform::DataSource(db, this), QLatin1String(name)); };
    datMeals = source("datMeals");
    datActivities = source("datActivities");
    datMealTypes = source("datMealTypes");
    datMealsList = source("datMealsList");
    datActivitiesList = source("datActivitiesList");
    buildDateRow();
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    place(SSTab1, 60, 480, 8040, 5130);
    SSTab1->addTab(buildMealsPage(), QStringLiteral(" Planned Meals "));
    SSTab1->addTab(buildExercisesPage(), QStringLiteral(" Planned Exercises "));
    txtTempDate = named(new QLineEdit(this), QStringLiteral("txtTempDate"));
    txtTempDate->hide();
    cmdTemp = named(new QPushButton(this), QStringLiteral("cmdTemp"));
    place(cmdTemp, 0, 0, 15, 15);
    ddnMealTypes = named(new platform::DropDown(this), QStringLiteral("ddnMealTypes"));
    ddnMealsList = named(new platform::DropDown(this), QStringLiteral("ddnMealsList"));
    ddnActivitiesList = named(new platform::DropDown(this), QStringLiteral("ddnActivitiesList"));
}

void frmPlanner::buildDateRow()
{
    lblDate = named(new QLabel(this), QStringLiteral("lblDate"));
    lblDate->setFrameShape(QFrame::Panel);
    place(lblDate, 60, 45, 4200, 390);
    cmdPrev = button("cmdPrev", "<", "Click here to load the previous day", this);
    txtDate = named(new QLineEdit(this), QStringLiteral("txtDate"));
    cmdDate = button("cmdDate", "...", "Click here to change the date", this);
    cmdNext = button("cmdNext", ">", "Click here to load the next day", this);
    optViewSingle = named(new QRadioButton(QStringLiteral(" View Single Date:"), this), QStringLiteral("optViewSingle"));
    optViewAll = named(new QRadioButton(QStringLiteral(" View All Dates"), this), QStringLiteral("optViewAll"));
    place(optViewSingle, 120, 90, 1700, 300);
    place(cmdPrev, 1830, 90, 300, 300);
    place(txtDate, 2145, 90, 1200, 300);
    place(cmdDate, 3360, 90, 300, 300);
    place(cmdNext, 3675, 90, 300, 300);
    place(optViewAll, 4400, 90, 1700, 300);
    cmdHelp = button("cmdHelp", "&Help", "", this);
    cmdTips = button("cmdTips", "    &Tips...", "Click here to get tips for working with the current tab", this);
    place(cmdHelp, 6180, 75, 900, 330);
    place(cmdTips, 7125, 75, 975, 330);
    core::installInputRules(txtDate, core::TextBoxRules);
}

QWidget* frmPlanner::buildMealsPage()
{
    auto* page = new QWidget(SSTab1);
    cmdNewMeal = button("cmdNewMeal", "New", "Click here to add a new Food or Meal for this day", page);
    cmdDeleteMeal = button("cmdDeleteMeal", "Delete", "Click here to delete the currently selected Meal(s)", page);
    cmdPrintMeal = button("cmdPrintMeal", "Print", "", page);
    cmdMealSetup = button("cmdMealSetup", "Edit Foods...", "Click here to edit your list of Foods", page);
    placeOnPage(cmdNewMeal, 90, 420, 855, 315);
    placeOnPage(cmdDeleteMeal, 990, 420, 855, 315);
    placeOnPage(cmdPrintMeal, 1890, 420, 855, 315);
    placeOnPage(cmdMealSetup, 2790, 420, 1400, 315);
    grdMeals = named(new platform::DataGrid(page), QStringLiteral("grdMeals"));
    placeOnPage(grdMeals, 90, 780, 7860, 3300);
    grdMealTotals = named(new platform::DataGrid(page), QStringLiteral("grdMealTotals"));
    grdMealTargets = named(new platform::DataGrid(page), QStringLiteral("grdMealTargets"));
    placeOnPage(grdMealTotals, 2700, 4110, 5250, 270);
    placeOnPage(grdMealTargets, 2700, 4395, 5250, 270);
    lblTotalsMeals = label("lblTotalsMeals", "Totals for 99/99/99:", page);
    lblTotalsMeals1 = label("lblTotalsMeals1", "Over (+) or Under (-) Target  ", page);
    lblTotalsMeals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotalsMeals1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeOnPage(lblTotalsMeals, 90, 4110, 2580, 270);
    placeOnPage(lblTotalsMeals1, 90, 4395, 2580, 270);
    return page;
}

QWidget* frmPlanner::buildExercisesPage()
{
    auto* page = new QWidget(SSTab1);
    cmdNewActivity = button("cmdNewActivity", "New", "Click here to add a new Exercise for this day", page);
    cmdDeleteActivity = button("cmdDeleteActivity", "Delete",
                               "Click here to delete the currently selected Exercise(s)", page);
    cmdPrintActivity = button("cmdPrintActivity", "Print", "Click here to print the currently displayed exercises", page);
    cmdExerciseSetup = button("cmdExerciseSetup", "Edit Exercises...", "Click here to edit your list of Exercises", page);
    placeOnPage(cmdNewActivity, 90, 420, 855, 315);
    placeOnPage(cmdDeleteActivity, 990, 420, 855, 315);
    placeOnPage(cmdPrintActivity, 1890, 420, 855, 315);
    placeOnPage(cmdExerciseSetup, 2790, 420, 1600, 315);
    grdActivities = named(new platform::DataGrid(page), QStringLiteral("grdActivities"));
    placeOnPage(grdActivities, 90, 780, 7860, 3450);
    lblTotalsActivities = label("lblTotalsActivities", "Daily Totals: ", page);
    lblCaloriesActivities = label("lblCaloriesActivities", "Cals", page);
    lblMinutes = label("lblMinutes", "Mins", page);
    placeOnPage(lblTotalsActivities, 90, 4260, 1500, 270);
    placeOnPage(lblCaloriesActivities, 1620, 4260, 1500, 270);
    placeOnPage(lblMinutes, 3150, 4260, 1500, 270);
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
        if (button != 2)
            return;
        const int column = grid->colContaining(x);
        if (column >= 0)
            core::mainState().PopupColumn = grid->column(column).dataField();
        core::pendingHooks().ShowGridPopupMenu(grid);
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

// Choosing the option runs the engine's switch and afterViewChange; an option already chosen is
// run again here.
void frmPlanner::optViewAll_Click(bool)
{
    if (!optViewAll->isChecked()) {
        optViewAll->setChecked(true);
        return;
    }
    SetAllDatesView(*this);
    afterViewChange();
}

void frmPlanner::optViewSingle_Click(bool)
{
    if (!optViewSingle->isChecked()) {
        optViewSingle->setChecked(true);
        return;
    }
    SetSingleDateView(*this);
    afterViewChange();
}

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
