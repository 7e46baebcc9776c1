#include "catalogue/frmSetupFoods.h"

#include "catalogue/CatalogueControls.h"
#include "catalogue/FoodCopy.h"
#include "catalogue/FoodListQuery.h"
#include "catalogue/FoodSearch.h"
#include "catalogue/RecipeOrder.h"
#include "catalogue/RecipeTotals.h"
#include "catalogue/frmRecipes.h"
#include "core/DataChanges.h"
#include "core/DesktopHelpers.h"
#include "core/HeldClose.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "core/SaveError.h"
#include "core/UserSave.h"
#include "core/WindowHelpers.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/GridColumns.h"
#include "platform/Modal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace catalogue {
namespace {

constexpr int TipsFoodsTopic = 43;
constexpr int TipsSearchTopic = 76;
constexpr int FoodInfoTopic = 68;

} // namespace

frmSetupFoods::frmSetupFoods(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSetupFoods"));
    setWindowTitle(tr("Food Setup"));
    buildControls();
    Form_Load();
}

void frmSetupFoods::wireControls()
{
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmSetupFoods::SSTab1_Click);
    connect(cboRecordTypeMeals, &QComboBox::activated, this, &frmSetupFoods::cboRecordTypeMeals_Click);
    connect(cboMealGroups, &QComboBox::activated, this, [this] { BuildFoodListQuery(cboMealGroups); });
    connect(cboSort, &QComboBox::activated, this, &frmSetupFoods::cboSort_Click);
    connect(cmdFindFirst, &QPushButton::clicked, this, &frmSetupFoods::cmdFindFirst_Click);
    txtFind->installEventFilter(this);
    connect(cmdAplha, &QPushButton::clicked, this, &frmSetupFoods::cmdAplha_Click);
    for (int i = 0; i < int(pshAplha.size()); ++i)
        connect(pshAplha[i], &QPushButton::clicked, this, [this, i] { pshAplha_Click(i); });
    connect(cmdNewMeal, &QPushButton::clicked, this, &frmSetupFoods::cmdNewMeal_Click);
    connect(cmdDeleteMeal, &QPushButton::clicked, this, &frmSetupFoods::cmdDeleteMeal_Click);
    connect(cmdCopyMeal, &QPushButton::clicked, this, &frmSetupFoods::cmdCopyMeal_Click);
    connect(cmdAllNutrients, &QPushButton::clicked, this, &frmSetupFoods::cmdAllNutrients_Click);
    connect(cmdPrintMeals, &QPushButton::clicked, this, &frmSetupFoods::cmdPrintMeals_Click);
    connect(cmdRecipes, &QPushButton::clicked, this, &frmSetupFoods::cmdRecipes_Click);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdHelp, &QPushButton::clicked, this, &frmSetupFoods::cmdHelp_Click);
    connect(cmdTipsFoods, &QPushButton::clicked, this, [this] { core::ShowHelp(this, false, TipsFoodsTopic); });
    connect(cmdTipsExercises, &QPushButton::clicked, this, [this] { core::ShowHelp(this, false, TipsSearchTopic); });
    connect(pnlFoodInfo, &QPushButton::clicked, this, [this] { core::ShowHelp(this, false, FoodInfoTopic); });
}

// Enter in the search box searches (and selects what was typed, for the next search).
bool frmSetupFoods::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtFind && searchOnEnter(event, txtFind, [this] { cmdFindFirst_Click(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

void frmSetupFoods::Form_Load()
{
    const units::OleColor color(core::mainState().BackColor);
    for (platform::DataGrid* grid : {grdMealsList, grdMealsSearch}) {
        grid->setStyleSet(QStringLiteral("Foods"), {color, std::nullopt});
        grid->setStyleSet(QStringLiteral("FoodGroups"), {color, std::nullopt});
    }
    // A food's values stored bring the recipes' serving rows along in the same transaction.
    for (platform::DataSource* foods : {datMealsList, datMealsSearch})
        foods->recordset().setAlongWithWrites(RecalcServingRowsOfMainDB);
    datMealsSearch->setRecordSource(noFoodsSource());
    datMealsSearch->refresh();
    datMealGroups = named(new platform::DataSource(core::MainDB(), this), QStringLiteral("datMealGroups"));
    datMealGroups->setReadOnly(true);
    datMealGroups->setRecordSource(
        QStringLiteral("SELECT meal_groups.* FROM meal_groups ORDER BY meal_groups.MealGroupDescription"));
    core::mainState().SetupFormOpen = true;
    Loaded = true;
    FoodsStored = false;
}

void frmSetupFoods::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (FormInitialized)
        return;
    core::CenterForm(this);
    Form_Activate();
    // The keys start on the list's choice.
    cboRecordTypeMeals->setFocus(Qt::ActiveWindowFocusReason);
}

// The lists are filled once; the window opens on the pre-loaded foods.
void frmSetupFoods::Form_Activate()
{
    fillMealGroups();
    cboRecordTypeMeals->setCurrentIndex(cboRecordTypeMeals->findData(PreLoadedFoods));
    cboRecordTypeMeals_Click();
    if (!datMealsList->lastError().text().isEmpty())
        core::LogError(ModuleName, QStringLiteral("Form_Activate"), datMealsList->lastError().text());
    FormInitialized = true;
}

platform::DataGrid* frmSetupFoods::activeGrid() const
{
    return SSTab1->currentIndex() == 0 ? grdMealsList : grdMealsSearch;
}

platform::DataSource* frmSetupFoods::activeBinding() const
{
    return SSTab1->currentIndex() == 0 ? datMealsList : datMealsSearch;
}

void frmSetupFoods::SSTab1_Click()
{
    const bool search = SSTab1->currentIndex() == 1;
    cmdNewMeal->setEnabled(!search);
    if (search)
        txtFind->setFocus(Qt::OtherFocusReason);
    UpdateRowCommands(activeGrid());
}

void frmSetupFoods::cmdNewMeal_Click()
{
    if (!listMayChange())
        return;
    core::pendingHooks().AddRec(this, QStringLiteral("datMealsList"));
}

// Every deletion of foods, by the button or the grid's Delete key: the foods, the journal rows
// that use them (the data file's relation), the ingredient rows that name them and the recipes'
// serving rows worked out again are one unit, stored after the question. A refusal is told and
// the grid shows the file's rows again.
void frmSetupFoods::cmdDeleteMeal_Click()
{
    platform::DataGrid* grid = activeGrid();
    if (!activeBinding()->recordset().hasCurrent())
        return;
    if (grid->selBookmarks().count() == 0)
        grid->selBookmarks().add(grid->bookmark());
    // Typed values are stored first: undoing a failed deletion must not take them along.
    grid->writePendingEdits();
    platform::Database& db = core::MainDB();
    platform::DbError error;
    core::UserSave save(deletionDoor());
    const bool deleted = grid->deleteSelected([&db, &error] {
        if (!removeIngredientsOfDeletedFoods(db, &error))
            return false;
        if (RecalcRecipes())
            return true;
        error = db.lastError();
        return false;
    });
    if (error.isError())
        save.refuse(error, core::deleteFailureReason(error));
    if (!deleted)
        return;
    activeBinding()->refresh();
    // The journal rows of the deleted foods went with them.
    core::announceDataChange(core::DataChange::Catalogue);
}

core::SaveDoor frmSetupFoods::deletionDoor() { return {ModuleName, QStringLiteral("cmdDeleteMeal_Click")}; }

void frmSetupFoods::cmdCopyMeal_Click()
{
    platform::DataGrid* grid = activeGrid();
    platform::DataSource* source = activeBinding();
    grid->update();
    if (!source->recordset().hasCurrent())
        return;
    const QString description = grid->column(0).text();
    const platform::Answer answer = platform::Modal::messageBox(
        tr("Copy the following food: ") + QStringLiteral("\r\n\r\n") + description + QStringLiteral("\r\n\r\n") +
            tr(" to your personal \"My Foods\" list?"),
        platform::Buttons::YesNo, platform::Icon::Question, tr("Copy Selected Food?"));
    if (answer != platform::Answer::Yes)
        return;
    core::UserSave save({ModuleName, QStringLiteral("cmdCopyMeal_Click"), tr("Error Copying Food"),
                         tr("An error occurred while trying to copy this food.")});
    platform::DbError error;
    if (!copyToMyFoods(core::MainDB(), source->recordset().field(QStringLiteral("MealID")).toLongLong(), description,
                       &error)) {
        // The copy is of a stored row: nothing typed waits for a second try.
        save.refuse(error, core::saveFailureReason(error, core::Typed::None));
        return;
    }
    // Both results show the copy where they include it; the list's count stays as it was.
    for (platform::DataGrid* each : {grdMealsList, grdMealsSearch})
        each->setRedraw(false);
    datMealsList->refresh();
    datMealsSearch->refresh();
    for (platform::DataGrid* each : {grdMealsList, grdMealsSearch})
        each->setRedraw(true);
}

void frmSetupFoods::cmdAllNutrients_Click()
{
    activeGrid()->update();
    platform::Recordset& food = activeBinding()->recordset();
    if (food.hasCurrent()) {
        core::pendingHooks().EditAllNutrients(this, food);
        FoodsStored = true;
    }
}

void frmSetupFoods::cmdPrintMeals_Click() { activeGrid()->printData(); }

void frmSetupFoods::cmdRecipes_Click()
{
    frmRecipes recipes(this);
    platform::Modal::showModal(recipes, this);
}

void frmSetupFoods::cmdHelp_Click() { core::ShowHelp(this, false, HelpTopic); }

// However the window closes: what is typed is stored, the recipes follow their foods, and the
// open windows follow the catalogue.
void frmSetupFoods::done(int result)
{
    // Made first, so that a refusal the close's question told is not told again below.
    core::UserSave save({ModuleName, QStringLiteral("Form_Unload")});
    // A cell refused keeps the window (told); a write that failed is asked about: nothing is
    // dropped without the user's choice.
    if (Loaded && !core::storeBeforeClose(core::heldIn(this, {grdMealsList->dataSource(), grdMealsSearch->dataSource()}),
                                          windowTitle()))
        return;
    if (Loaded) {
        Loaded = false;
        core::mainState().SetupFormOpen = false;
        // Serving rows that do not follow their foods (a file from elsewhere) are worked out again.
        // Refused, they lag only behind foods stored here, which the user is told of; otherwise the
        // next close or start works them out, and the log says why this one did not.
        if (RecalcRecipes())
            tellRecipesContainingThemselves();
        else if (FoodsStored)
            save.refuse(core::MainDB().lastError());
        core::announceDataChange(core::DataChange::Catalogue);
        FormInitialized = false;
    }
    QDialog::done(result);
}

} // namespace catalogue
