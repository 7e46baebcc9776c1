// The food setup window's controls: the two pages with their grids, the list choices, the search
// box and the alphabet bar, and the buttons.

#include "catalogue/frmSetupFoods.h"

#include "catalogue/CatalogueControls.h"
#include "core/InputRules.h"
#include "core/InputRulesFilter.h"
#include "core/MainDb.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "platform/GridColumns.h"
#include "platform/TabArrows.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace catalogue {
namespace {


// Builds the food setup window's widgets and binds each grid to its own data source and food group
// drop-down. Construction runs from buildControls, which makes the two pages, then the side and
// bottom buttons, and connects the signals last. Both pages go through buildGrid, so the list and
// the search results share one column layout, one update table and the same event wiring. What is
// set here is only the start: the nutrient columns and the style sets' colours are completed by
// SetFoodGridColumns and Form_Load. Column positions have to agree with the index constants in
// frmSetupFoods.
QList<platform::GridColumnProps> foodColumns()
{
    using platform::GridColumnProps;
    // The order is fixed by position: 0 is the description, 2 is GroupColumn, and the ten
    // nutrients start at 4, FirstNutrientColumn. With the four columns added after them the total
    // is 18, ColumnCount; a column inserted here shifts those constants.
    QList<GridColumnProps> columns{
        GridColumnProps::make(QStringLiteral("MealDesc"), QStringLiteral("Food Description"), QStringLiteral("MealDesc"),
                              FoodDescriptionWidth),
        GridColumnProps::make(QStringLiteral("Amount"), QStringLiteral("Amount"), QStringLiteral("Amount"), 1100),
        GridColumnProps::make(QStringLiteral("MealGroupID"), QStringLiteral("Food Group"), QStringLiteral("MealGroupID"),
                              FoodGroupWidth),
        GridColumnProps::make(QStringLiteral("GIValue"), QStringLiteral("GIValue"), QStringLiteral("GIValue"), 800)};
    // The slots take indexes 4 to 13 and have neither heading nor data field yet.
    // SetFoodGridColumns finds them again by name, "Nut1" to "Nut10", and hides those whose data
    // field is still empty.
    for (int slot = 1; slot <= 10; ++slot)
        columns << GridColumnProps::make(QStringLiteral("Nut%1").arg(slot), {}, {}, 1000);
    columns << GridColumnProps::make(QStringLiteral("IsModified"), {}, QStringLiteral("IsModified"), 800)
            << GridColumnProps::make(QStringLiteral("Dummy"), {}, {}, 300)
            << GridColumnProps::make(QStringLiteral("RecordTypeID"), {}, QStringLiteral("RecordTypeID"), 800)
            << GridColumnProps::make(QStringLiteral("MealID"), {}, QStringLiteral("MealID"), 800);
    // Only a name at this point: Form_Load defines "Foods" and "FoodGroups" on both grids, so the
    // spelling has to match there.
    columns[0].styleSet = QStringLiteral("Foods");
    // A long name or serving text ends in "..."; the cell's editor shows it whole.
    columns[0].elided = true;
    columns[1].elided = true;
    columns[2].styleSet = QStringLiteral("FoodGroups");
    // DummyColumn is 15, so this hides 14 to 17: IsModified, Dummy, RecordTypeID and MealID. They
    // stay in the grid because code uses them: UpdateRowCommands reads RecordTypeID,
    // MarkFoodModified sets IsModified, and the current cell is parked on Dummy when the user
    // scrolls or moves between rows.
    for (int i = frmSetupFoods::DummyColumn - 1; i < int(columns.size()); ++i)
        columns[i].visible = false;
    return columns;
}

// Lays the widgets out from the left, with a stretch taking up the spare width. The layout has no
// parent yet, so the caller must add it to another layout, which then owns it. Whatever is added
// after the return lands behind the stretch, at the right edge.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets)
{
    auto* layout = new QHBoxLayout;
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return layout;
}

} // namespace

void frmSetupFoods::buildControls()
{
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    platform::keepTabArrowsForTheMouse(*SSTab1);
    // The order of the pages counts: activeGrid and activeBinding take index 0 for the list and
    // anything else for the search.
    SSTab1->addTab(buildListPage(), tr("Foods by Group/List   "));
    SSTab1->addTab(buildSearchPage(), tr("  Find Food by Name Search    "));

    cmdNewMeal = button(tr("New"), QStringLiteral("cmdNewMeal"), tr("Click here to add a new food or meal to your list."),
                        this);
    cmdDeleteMeal = button(tr("Delete"), QStringLiteral("cmdDeleteMeal"),
                           tr("Click here to delete the currently selected food(s) from the list"), this);
    cmdCopyMeal = button(tr("Copy Food"), QStringLiteral("cmdCopyMeal"),
                         tr("Click here to copy the current food to your personal \"My Foods\" list"), this);
    cmdAllNutrients = button(tr("All Nutrients..."), QStringLiteral("cmdAllNutrients"),
                             tr("Click here to add or remove the nutrients that you want to track"), this);
    cmdPrintMeals = button(tr("Print Foods"), QStringLiteral("cmdPrintMeals"),
                           tr("Click here to print the currently displayed foods"), this);
    cmdRecipes = button(tr("Recipes..."), QStringLiteral("cmdRecipes"), tr("Click here to create or edit recipes"), this);
    cmdOK = button(tr("&OK"), QStringLiteral("cmdOK"), tr("Click here to close the Food Setup window"), this);
    cmdHelp = button(tr("&Help"), QStringLiteral("cmdHelp"), tr("Click here to get help with adding and deleting foods"),
                     this);
    pnlFoodInfo = button(tr("About the food data"), QStringLiteral("pnlFoodInfo"),
                         tr("Click here for some facts about the food and nutrient data"), this);
    pnlFoodInfo->setFlat(true);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {cmdNewMeal, cmdDeleteMeal, cmdCopyMeal, cmdAllNutrients, cmdPrintMeals, cmdRecipes})
        side->addWidget(b);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(SSTab1, 1);
    middle->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(pnlFoodInfo);
    bottom->addStretch();
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    resize(900, 600);
    // Comes last because it connects through the member pointers set above. Adding the first tab
    // already emits currentChanged; connected by then, SSTab1_Click would use cmdNewMeal while it
    // is still null.
    wireControls();
}

QWidget* frmSetupFoods::buildListPage()
{
    auto* page = new QWidget(this);
    cboRecordTypeMeals = named(new QComboBox(page), QStringLiteral("cboRecordTypeMeals"));
    cboMealGroups = named(new QComboBox(page), QStringLiteral("cboMealGroups"));
    cboSort = named(new QComboBox(page), QStringLiteral("cboSort"));
    // Their entries arrive at the first activation, after the first show has sized them.
    for (QComboBox* combo : {cboRecordTypeMeals, cboMealGroups, cboSort})
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The source and the drop-down are made before the grid because buildGrid uses both at once.
    // Their parent is the dialog, so they live as long as the window.
    datMealsList = named(new platform::DataSource(core::MainDB(), this), QStringLiteral("datMealsList"));
    ddnMealGroups = named(new platform::DropDown(this), QStringLiteral("ddnMealGroups"));
    // The object name does work here: SetFoodGridColumns compares it with "grdMealsList" to choose
    // between the two drop-downs.
    grdMealsList = buildGrid(QStringLiteral("grdMealsList"), datMealsList, ddnMealGroups);
    grdMealsList->setAccessibleName(tr("Food List"));

    cmdAplha = button(tr("A - Z  >>"), QStringLiteral("cmdAplha"), QString(), page);
    fraAlpha = named(new QFrame(page), QStringLiteral("fraAlpha"));
    auto* letters = new QHBoxLayout(fraAlpha);
    letters->setContentsMargins(0, 0, 0, 0);
    letters->setSpacing(0);
    for (int i = 0; i < int(pshAplha.size()); ++i) {
        // The index gives the letter, 0 for A up to 25 for Z, and wireControls passes the same
        // index to pshAplha_Click.
        pshAplha[i] = button(QString(QChar(u'A' + i)), arrayName("pshAplha", i), QString(), fraAlpha);
        pshAplha[i]->setFixedWidth(22);
        letters->addWidget(pshAplha[i]);
    }
    // The letters are children of this frame, so hiding it hides all 26 at once.
    fraAlpha->hide();
    cmdTipsFoods = button(tr("&Tips..."), QStringLiteral("cmdTipsFoods"), tr("Click here to get tips for working with foods"),
                          page);
    cmdTipsFoods->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(row({caption(tr("Food List:"), QStringLiteral("lblRecordType"), page), cboRecordTypeMeals,
                           caption(tr("Food Group:"), QStringLiteral("lblMealGroups"), page), cboMealGroups,
                           caption(tr("Sort:"), QStringLiteral("lblSort"), page), cboSort}));
    layout->addWidget(grdMealsList, 1);
    auto* under = row({cmdAplha, fraAlpha});
    // Added after the stretch that row() ends with, so the tips button sits at the right while the
    // letters stay left.
    under->addWidget(cmdTipsFoods);
    layout->addLayout(under);
    return page;
}

QWidget* frmSetupFoods::buildSearchPage()
{
    auto* page = new QWidget(this);
    txtFind = named(new QLineEdit(page), QStringLiteral("txtFind"));
    core::installInputRules(txtFind, core::InputRule::SelectAll, QString());
    cmdFindFirst = button(tr("&Search Now"), QStringLiteral("cmdFindFirst"), QString(), page);
    // Has no record source yet; Form_Load gives it noFoodsSource() until a search is made.
    datMealsSearch = named(new platform::DataSource(core::MainDB(), this), QStringLiteral("datMealsSearch"));
    ddnMealGroupsSearch = named(new platform::DropDown(this), QStringLiteral("ddnMealGroupsSearch"));
    grdMealsSearch = buildGrid(QStringLiteral("grdMealsSearch"), datMealsSearch, ddnMealGroupsSearch);
    grdMealsSearch->setAccessibleName(tr("Foods Found"));
    // Belongs to the food search: wireControls opens TipsSearchTopic for it, and TipsFoodsTopic
    // for cmdTipsFoods.
    cmdTipsExercises = button(tr("    &Tips..."), QStringLiteral("cmdTipsExercises"),
                              tr("Click here to get tips for searching the food list"), page);
    cmdTipsExercises->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(row({caption(tr("Name:"), QStringLiteral("lblFind"), page), txtFind, cmdFindFirst}));
    txtFind->setMinimumWidth(260);
    layout->addWidget(grdMealsSearch, 1);
    layout->addLayout(row({cmdTipsExercises}));
    return page;
}

// Makes one food grid, bound and wired, for the page that calls it. Both source and groups must
// already exist. The grid starts as the dialog's child and moves to the page when the page's
// layout takes it.
platform::DataGrid* frmSetupFoods::buildGrid(const QString& name, platform::DataSource* source,
                                             platform::DropDown* groups)
{
    auto* grid = named(new platform::DataGrid(this), name);
    grid->columns().assign(foodColumns());
    // Column 0 holds the group's ID and is hidden below; column 1 holds the description the user
    // picks from. Its width is a starting value: wireGrid sets column 1 to the grid's group column
    // width when the drop-down initialises its columns.
    groups->columns().assign({platform::GridColumnProps::make(QStringLiteral("MealGroupID"), {}, {}, 0),
                              platform::GridColumnProps::make(QStringLiteral("MealGroupDescription"), {}, {}, FoodGroupWidth)});
    groups->columns()[0].setVisible(false);
    source->setUpdateTable(QStringLiteral("meals_list"), {QStringLiteral("MealID")});
    grid->setDataSource(source);
    // Wired after the source is set, so the handlers are not yet in place while the grid is being
    // bound. The side buttons do not exist yet either; UpdateRowCommands leaves them alone until
    // Form_Load has set Loaded.
    wireGrid(grid, source, groups);
    return grid;
}

} // namespace catalogue
