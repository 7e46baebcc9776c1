// The food picker's first page: the list kind, food group and sort lists, and the food list
// they make.

#include "catalogue/FoodListQuery.h"
#include "catalogue/frmAddMeal.h"

#include "core/MainState.h"
#include "core/Options.h"
#include "journal/NutrientModel.h"
#include "platform/Clock.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

namespace catalogue {
namespace {

constexpr int PositionRole = Qt::UserRole + 1;

const char* const MealTypes[] = {"Breakfast", "Morn. Snack", "Lunch", "Aft. Snack", "Dinner",
                                 "Dessert", "Late Snack", "Drink", "Supplement"};

} // namespace

void frmAddMeal::fillMealTypes()
{
    for (int id = 1; id <= 9; ++id)
        cboMealType->addItem(QLatin1String(MealTypes[id - 1]), id);
    cboMealType->setCurrentIndex(qMax(0, cboMealType->findData(setup_.mealTypeID)));
}

void frmAddMeal::fillRecordTypes()
{
    const core::MainState& state = core::mainState();
    for (const ListItem& item : foodListKinds(state.CrewLoginMode, state.RecipesOpen))
        cboRecordTypeMeals->addItem(item.label, item.value);
    int remembered = core::options().LastRecordTypeMeals;
    if (setup_.forRecipe && (remembered == MyFoodsAndRecipes || remembered == MyRecipes))
        remembered = AllFoodLists;
    const int index = cboRecordTypeMeals->findData(QString::number(remembered));
    cboRecordTypeMeals->setCurrentIndex(index >= 0 ? index : 0);
    followListKind();
}

// All groups, each under its description, with "All Food Groups" in its alphabetical place.
void frmAddMeal::fillMealGroups()
{
    datMealGroups->setRecordSource(
        QStringLiteral("SELECT MealGroupID, MealGroupDescription FROM meal_groups UNION "
                       "SELECT -1, 'All Food Groups' ORDER BY MealGroupDescription;"));
    datMealGroups->refresh();
    platform::Recordset& groups = datMealGroups->recordset();
    for (int row = 0; row < groups.recordCount(); ++row)
        cboMealGroups->addItem(groups.valueAt(row, 1).toString(), groups.valueAt(row, 0).toInt());
    cboMealGroups->setCurrentIndex(qMax(0, cboMealGroups->findData(AllFoodGroups)));
}

void frmAddMeal::fillSortList()
{
    QString& remembered = core::options().FoodSortOrder;
    if (remembered.isEmpty())
        remembered = SortByDescription;
    const QList<ListItem> items = foodSortItems(journal::nutrientModel());
    for (const ListItem& item : items) {
        cboSort->addItem(item.label, item.value);
        cboSort->setItemData(cboSort->count() - 1, item.position, PositionRole);
    }
    int chosen = 0;
    for (int i = 0; i < cboSort->count(); ++i) {
        if (cboSort->itemData(i).toString() == remembered)
            chosen = i;
    }
    cboSort->setCurrentIndex(chosen);
}

// Recent Foods lists foods of every group: the group list shows all groups and is locked.
void frmAddMeal::followListKind()
{
    const bool recent = listKind() == RecentFoods;
    if (recent)
        cboMealGroups->setCurrentIndex(qMax(0, cboMealGroups->findData(AllFoodGroups)));
    cboMealGroups->setEnabled(!recent);
}

void frmAddMeal::cboRecordTypeMeals_Click()
{
    followListKind();
    BuildFoodListQuery();
}

void frmAddMeal::cboSort_Click()
{
    if (isSortSeparator(sortKey()))
        cboSort->setCurrentIndex(cboSort->findData(SortByDescription));
    core::options().FoodSortOrder = sortKey();
    grdMealsList->setLeftCol(leftColForSortPosition(cboSort->currentData(PositionRole).toInt()));
    BuildFoodListQuery();
}

int frmAddMeal::listKind() const
{
    return cboRecordTypeMeals->currentData().toInt();
}

int frmAddMeal::mealGroup() const
{
    const QVariant group = cboMealGroups->currentData();
    return group.isValid() ? group.toInt() : AllFoodGroups;
}

QString frmAddMeal::sortKey() const
{
    const QVariant key = cboSort->currentData();
    return key.isValid() ? key.toString() : SortByDescription;
}

FoodListChoice frmAddMeal::listChoice() const
{
    FoodListChoice choice;
    choice.listKind = listKind();
    choice.mealGroup = mealGroup();
    choice.sortKey = sortKey();
    choice.forRecipe = setup_.forRecipe;
    return choice;
}

void frmAddMeal::BuildFoodListQuery()
{
    const SqlQuery query = foodListQuery(listChoice(), platform::Clock::today(), core::mainState().CurrentPersonID);
    datMealsList->setRecordSource(query.text, query.params);
    grdMealsList->setRedraw(false);
    datMealsList->refresh();
    if (datMealsList->recordset().recordCount() == 0)
        grdMealsList->selBookmarks().removeAll();
    forgetRow(0);
    QApplication::processEvents();
    grdMealsList->setRedraw(true);
}

} // namespace catalogue
