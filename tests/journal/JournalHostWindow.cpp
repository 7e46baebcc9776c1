#include "JournalHostWindow.h"

#include "core/MainDb.h"
#include "core/MainState.h"
#include "journal/JournalDesign.h"
#include "journal/JournalLifecycle.h"
#include "journal/JournalWiring.h"
#include "journal/MealGrids.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "platform/StepBar.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tests {

using journal::JournalKind;

JournalHostWindow::JournalHostWindow(JournalKind kind, QWidget* parent) : QWidget(parent), JournalWindow(kind)
{
    setObjectName(formName());
    resize(800, 560);
    createSources();
    auto* layout = new QVBoxLayout(this);
    createTopRow(layout);
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    layout->addWidget(SSTab1);
    if (isPlanner()) {
        SSTab1->addTab(createMealsPage(), QStringLiteral("Planned Meals"));
        SSTab1->addTab(createExercisesPage(), QStringLiteral("Planned Exercises"));
    } else {
        SSTab1->addTab(createNotesPage(), QStringLiteral("Notes"));
        SSTab1->addTab(createMealsPage(), QStringLiteral("Meals"));
        SSTab1->addTab(createExercisesPage(), QStringLiteral("Exercises"));
        SSTab1->addTab(createMeasurementsPage(), QStringLiteral("Body Measurements"));
        SSTab1->addTab(new QWidget(SSTab1), QStringLiteral("Lumara"));
        SSTab1->setTabVisible(4, false);
    }
    createLists();
    journal::setUpJournalControls(*this);
    journal::connectJournalEvents(*this);
}

JournalHostWindow::~JournalHostWindow() = default;

template <typename Control>
Control* JournalHostWindow::named(Control* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

QPushButton* JournalHostWindow::button(const QString& name, const QString& caption, QWidget* parent)
{
    return named(new QPushButton(caption, parent), name);
}

QLabel* JournalHostWindow::label(const QString& name, const QString& caption, QWidget* parent)
{
    return named(new QLabel(caption, parent), name);
}

void JournalHostWindow::createSources()
{
    platform::Database& db = core::MainDB();
    auto source = [&](const char* name) { return named(new platform::DataSource(db, this), QLatin1String(name)); };
    datMeals = source("datMeals");
    datActivities = source("datActivities");
    datMealTypes = source("datMealTypes");
    datMealsList = source("datMealsList");
    datActivitiesList = source("datActivitiesList");
    if (isPlanner())
        return;
    datNotes = source("datNotes");
    datMeasurements = source("datMeasurements");
    datOtherDailyData = source("datOtherDailyData");
}

void JournalHostWindow::createTopRow(QBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    txtDate = named(new QLineEdit(this), QStringLiteral("txtDate"));
    row->addWidget(txtDate);
    txtTempDate = named(new QLineEdit(this), QStringLiteral("txtTempDate"));
    txtTempDate->hide();
    if (!isQuickJournal()) {
        cmdPrev = button(QStringLiteral("cmdPrev"), QStringLiteral("<"), this);
        cmdDate = button(QStringLiteral("cmdDate"), QStringLiteral("..."), this);
        cmdNext = button(QStringLiteral("cmdNext"), QStringLiteral(">"), this);
        optViewAll = named(new QRadioButton(QStringLiteral("All Dates"), this), QStringLiteral("optViewAll"));
        optViewSingle = named(new QRadioButton(QStringLiteral("Single Date"), this), QStringLiteral("optViewSingle"));
        for (QWidget* control : {static_cast<QWidget*>(cmdPrev), static_cast<QWidget*>(cmdDate),
                                 static_cast<QWidget*>(cmdNext), static_cast<QWidget*>(optViewAll),
                                 static_cast<QWidget*>(optViewSingle)})
            row->addWidget(control);
    }
    cmdTemp = button(QStringLiteral("cmdTemp"), QString(), this);
    cmdTemp->setFixedSize(1, 1);
    row->addWidget(cmdTemp);
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("Close"), this);
    row->addWidget(cmdClose);
}

QWidget* JournalHostWindow::createNotesPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    pnlNotes = named(new QWidget(page), QStringLiteral("pnlNotes"));
    auto* panel = new QVBoxLayout(pnlNotes);
    txtNotes = named(new QPlainTextEdit(pnlNotes), QStringLiteral("txtNotes"));
    panel->addWidget(txtNotes);
    layout->addWidget(pnlNotes);
    if (isJournal()) {
        grdNotes = named(new platform::DataGrid(page), QStringLiteral("grdNotes"));
        layout->addWidget(grdNotes);
        auto* lines = new QHBoxLayout;
        lblNotesLines1 = label(QStringLiteral("lblNotesLines1"), QStringLiteral("Show"), page);
        cboNotesLines = named(new platform::DataCombo(page), QStringLiteral("cboNotesLines"));
        lblNotesLines2 = label(QStringLiteral("lblNotesLines2"), QStringLiteral("lines per note"), page);
        shpNotesLines = named(new QFrame(page), QStringLiteral("shpNotesLines"));
        for (QWidget* control : {static_cast<QWidget*>(lblNotesLines1), static_cast<QWidget*>(cboNotesLines),
                                 static_cast<QWidget*>(lblNotesLines2), shpNotesLines})
            lines->addWidget(control);
        layout->addLayout(lines);
    }
    auto* buttons = new QHBoxLayout;
    cmdNewNote = button(QStringLiteral("cmdNewNote"), QStringLiteral("New"), page);
    cmdDeleteNote = button(QStringLiteral("cmdDeleteNote"), QStringLiteral("Delete"), page);
    buttons->addWidget(cmdNewNote);
    buttons->addWidget(cmdDeleteNote);
    if (isJournal()) {
        cmdPrintNote = button(QStringLiteral("cmdPrintNote"), QStringLiteral("Print"), page);
        buttons->addWidget(cmdPrintNote);
    }
    layout->addLayout(buttons);
    return page;
}

QWidget* JournalHostWindow::createMealsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    grdMeals = named(new platform::DataGrid(page), QStringLiteral("grdMeals"));
    layout->addWidget(grdMeals);
    // The totals stand from the right edge of the food column on.
    auto addTotals = [&](const char* name) {
        auto* row = new QHBoxLayout;
        row->addSpacing(340);
        auto* grid = named(new platform::DataGrid(page), QLatin1String(name));
        grid->setFixedHeight(60);
        row->addWidget(grid);
        layout->addLayout(row);
        return grid;
    };
    grdMealTotals = addTotals("grdMealTotals");
    if (!isQuickJournal())
        grdMealTargets = addTotals("grdMealTargets");
    lblTotalsMeals = label(QStringLiteral("lblTotalsMeals"), QStringLiteral("Daily Totals  "), page);
    layout->addWidget(lblTotalsMeals);
    if (isJournal()) {
        lblTotalsMeals2 = label(QStringLiteral("lblTotalsMeals2"), QString(), page);
        pnlLearnMore = label(QStringLiteral("pnlLearnMore"), QStringLiteral("Learn More"), page);
        layout->addWidget(lblTotalsMeals2);
        layout->addWidget(pnlLearnMore);
    }
    auto* buttons = new QHBoxLayout;
    cmdNewMeal = button(QStringLiteral("cmdNewMeal"), QStringLiteral("New"), page);
    cmdDeleteMeal = button(QStringLiteral("cmdDeleteMeal"), QStringLiteral("Delete"), page);
    buttons->addWidget(cmdNewMeal);
    buttons->addWidget(cmdDeleteMeal);
    if (!isQuickJournal()) {
        cmdPrintMeal = button(QStringLiteral("cmdPrintMeal"), QStringLiteral("Print"), page);
        buttons->addWidget(cmdPrintMeal);
    }
    if (isPlanner()) {
        cmdMealSetup = button(QStringLiteral("cmdMealSetup"), QStringLiteral("Foods"), page);
        buttons->addWidget(cmdMealSetup);
    } else {
        cmdPlannedMeals = button(QStringLiteral("cmdPlannedMeals"), QStringLiteral("Today's Plan..."), page);
        buttons->addWidget(cmdPlannedMeals);
        buttons->addWidget(label(QStringLiteral("lblWater"), QStringLiteral("Water:"), page));
        txtWater = named(new QLineEdit(page), QStringLiteral("txtWater"));
        sclWater = named(new platform::StepBar(Qt::Vertical, page), QStringLiteral("sclWater"));
        // The upper arrow raises the value: one glass more.
        sclWater->setRange(-10000, 10000);
        sclWater->setInvertedControls(true);
        sclWater->setInvertedAppearance(true);
        buttons->addWidget(txtWater);
        buttons->addWidget(sclWater);
    }
    layout->addLayout(buttons);
    return page;
}

QWidget* JournalHostWindow::createExercisesPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    grdActivities = named(new platform::DataGrid(page), QStringLiteral("grdActivities"));
    layout->addWidget(grdActivities);
    lblTotalsActivities = label(QStringLiteral("lblTotalsActivities"), QStringLiteral("Daily Totals  "), page);
    lblCaloriesActivities = label(QStringLiteral("lblCaloriesActivities"), QString(), page);
    lblMinutes = label(QStringLiteral("lblMinutes"), QString(), page);
    for (QWidget* control : {lblTotalsActivities, lblCaloriesActivities, lblMinutes})
        layout->addWidget(control);
    if (isJournal()) {
        lblTotalsActivities2 = label(QStringLiteral("lblTotalsActivities2"), QStringLiteral("Net Calories: "), page);
        layout->addWidget(lblTotalsActivities2);
    }
    auto* buttons = new QHBoxLayout;
    cmdNewActivity = button(QStringLiteral("cmdNewActivity"), QStringLiteral("New"), page);
    cmdDeleteActivity = button(QStringLiteral("cmdDeleteActivity"), QStringLiteral("Delete"), page);
    buttons->addWidget(cmdNewActivity);
    buttons->addWidget(cmdDeleteActivity);
    if (!isQuickJournal()) {
        cmdExerciseSetup = button(QStringLiteral("cmdExerciseSetup"), QStringLiteral("Exercises"), page);
        buttons->addWidget(cmdExerciseSetup);
        cmdPrintActivity = button(QStringLiteral("cmdPrintActivity"), QStringLiteral("Print"), page);
        buttons->addWidget(cmdPrintActivity);
    }
    if (!isPlanner()) {
        cmdPlannedActivities = button(QStringLiteral("cmdPlannedActivities"), QStringLiteral("Today's Plan..."), page);
        buttons->addWidget(cmdPlannedActivities);
    }
    layout->addLayout(buttons);
    return page;
}

QWidget* JournalHostWindow::createMeasurementsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    pnlMeasurements = named(new QWidget(page), QStringLiteral("pnlMeasurements"));
    auto* grid = new QGridLayout(pnlMeasurements);
    const char* names[] = {"Chest", "Waist", "Hips", "Bicep", "Forearm", "Thigh", "Calf", "BodyFat"};
    QLineEdit** today[] = {&txtChest1,   &txtWaist1, &txtHips1, &txtBicep1,
                           &txtForearm1, &txtThigh1, &txtCalf1, &txtBodyFat1};
    QLineEdit** before[] = {&txtChest2,   &txtWaist2, &txtHips2, &txtBicep2,
                            &txtForearm2, &txtThigh2, &txtCalf2, &txtBodyFat2};
    QLabel** differences[] = {&pnlChest2,   &pnlWaist2, &pnlHips2, &pnlBicep2,
                              &pnlForearm2, &pnlThigh2, &pnlCalf2, &pnlBodyFat2};
    const int units = isJournal() ? 21 : 8;
    for (int i = 0; i < units; ++i)
        lblUom.append(label(QStringLiteral("lblUom_%1").arg(i), QStringLiteral("%"), pnlMeasurements));
    for (int k = 0; k < 8; ++k) {
        const QString name = QLatin1String(names[k]);
        *today[k] = named(new QLineEdit(pnlMeasurements), QStringLiteral("txt") + name + QLatin1Char('1'));
        grid->addWidget(*today[k], k, 0);
        grid->addWidget(lblUom[k], k, 1);
        if (!isJournal())
            continue;
        *before[k] = named(new QLineEdit(pnlMeasurements), QStringLiteral("txt") + name + QLatin1Char('2'));
        *differences[k] = named(new QLabel(pnlMeasurements), QStringLiteral("pnl") + name + QLatin1Char('2'));
        grid->addWidget(*before[k], k, 2);
        grid->addWidget(*differences[k], k, 3);
    }
    layout->addWidget(pnlMeasurements);
    if (isJournal()) {
        lblHeading2 = label(QStringLiteral("lblHeading2"), QStringLiteral("Previous ()"), page);
        chkBodyFat = named(new QCheckBox(QStringLiteral(" Automatically calculate my Body Fat %"), page),
                           QStringLiteral("chkBodyFat"));
        grdMeasurements = named(new platform::DataGrid(page), QStringLiteral("grdMeasurements"));
        pnlBodyTotals1 = named(new QWidget(page), QStringLiteral("pnlBodyTotals1"));
        pnlBodyTotals2 = named(new QWidget(page), QStringLiteral("pnlBodyTotals2"));
        auto* totals = new QHBoxLayout(pnlBodyTotals2);
        for (int k = 1; k <= 8; ++k) {
            lblBodyTotals[std::size_t(k)] = label(QStringLiteral("lblBodyTotals_%1").arg(k), QString(), pnlBodyTotals2);
            totals->addWidget(lblBodyTotals[std::size_t(k)]);
        }
        for (QWidget* control : {static_cast<QWidget*>(lblHeading2), static_cast<QWidget*>(chkBodyFat),
                                 static_cast<QWidget*>(grdMeasurements), pnlBodyTotals1, pnlBodyTotals2})
            layout->addWidget(control);
    }
    auto* buttons = new QHBoxLayout;
    cmdNewMeasurement = button(QStringLiteral("cmdNewMeasurement"), QStringLiteral("New"), page);
    cmdDeleteMeasurement = button(QStringLiteral("cmdDeleteMeasurement"), QStringLiteral("Delete"), page);
    buttons->addWidget(cmdNewMeasurement);
    buttons->addWidget(cmdDeleteMeasurement);
    if (isJournal()) {
        cmdPrintMeasurement = button(QStringLiteral("cmdPrintMeasurement"), QStringLiteral("Print"), page);
        buttons->addWidget(cmdPrintMeasurement);
    }
    layout->addLayout(buttons);
    return page;
}

void JournalHostWindow::createLists()
{
    ddnMealTypes = named(new platform::DropDown(this), QStringLiteral("ddnMealTypes"));
    ddnMealsList = named(new platform::DropDown(this), QStringLiteral("ddnMealsList"));
    ddnActivitiesList = named(new platform::DropDown(this), QStringLiteral("ddnActivitiesList"));
}

void JournalHostWindow::load()
{
    journal::DiaryLoad(*this);
    if (isQuickJournal()) {
        core::mainState().QuickDiaryOpen = true;
        journal::SetMealFields(*this);
    }
    journal::initJournalColumns(*this);
}

void JournalHostWindow::open()
{
    load();
    show();
    journal::DiaryActivate(*this);
}

bool JournalHostWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        journal::DiaryActivate(*this);
    return QWidget::event(event);
}

void JournalHostWindow::closeEvent(QCloseEvent* event)
{
    journal::DiaryUnload(*this);
    QWidget::closeEvent(event);
}

} // namespace tests
