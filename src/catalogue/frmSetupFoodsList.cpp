// The food setup window's ways to a food: the list by kind, group and order with its alphabet
// bar (first tab), and the search by the words of the description (second tab).

#include "catalogue/frmSetupFoods.h"

#include "catalogue/FoodListQuery.h"
#include "catalogue/FoodSearch.h"
#include "core/HeldClose.h"
#include "core/Logs.h"
#include "core/MainState.h"
#include "core/TextHelpers.h"
#include "journal/NutrientModel.h"
#include "platform/Clock.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "platform/GridColumns.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace catalogue {
namespace {


int comboValue(const QComboBox* combo, int fallback)
{
    const QVariant value = combo->currentData();
    return value.isValid() ? value.toInt() : fallback;
}

void choose(QComboBox* combo, const QVariant& value)
{
    const int index = combo->findData(value);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

void frmSetupFoods::fillMealGroups()
{
    cboMealGroups->addItem(tr("All Food Groups"), AllFoodGroups);
    datMealGroups->refresh();
    platform::Recordset& groups = datMealGroups->recordset();
    for (int row = 0; row < groups.recordCount(); ++row) {
        const QString id = groups.valueAt(row, groups.fieldIndex(QStringLiteral("MealGroupID"))).toString();
        const QString description =
            groups.valueAt(row, groups.fieldIndex(QStringLiteral("MealGroupDescription"))).toString();
        cboMealGroups->addItem(description, id.toInt());
        ddnMealGroups->addItem(id + QLatin1Char('\t') + description);
        ddnMealGroupsSearch->addItem(id + QLatin1Char('\t') + description);
    }
    choose(cboMealGroups, AllFoodGroups);
    for (const ListItem& item : setupFoodListKinds())
        cboRecordTypeMeals->addItem(item.label, item.value.toInt());
    for (const ListItem& item : foodSortItems(journal::nutrientModel()))
        cboSort->addItem(item.label, item.value);
    choose(cboSort, SortByDescription);
}

// Recent Foods lists foods of every group: the group list shows all groups and is locked.
void frmSetupFoods::cboRecordTypeMeals_Click()
{
    if (comboValue(cboRecordTypeMeals, AllFoodLists) == RecentFoods)
        choose(cboMealGroups, AllFoodGroups);
    BuildFoodListQuery(cboRecordTypeMeals);
    // The kind listed: the one chosen, or the one before when the change was held back.
    const int kind = comboValue(cboRecordTypeMeals, AllFoodLists);
    cboMealGroups->setEnabled(kind != RecentFoods);
    grdMealsList->setAllowDelete(kind == MyFoods);
}

void frmSetupFoods::cboSort_Click()
{
    if (isSortSeparator(cboSort->currentData().toString()))
        choose(cboSort, SortByDescription);
    BuildFoodListQuery(cboSort);
}

// What is typed in the listed foods is stored before other foods are listed (or a new one added):
// refused, the change is held back and says why, and the boxes read again the list the grid shows.
bool frmSetupFoods::listMayChange()
{
    if (core::storeBeforeRowsChange(core::heldIn(this, {datMealsList})))
        return true;
    choose(cboRecordTypeMeals, ShownKind);
    choose(cboMealGroups, ShownGroup);
    choose(cboSort, ShownSort);
    return false;
}

void frmSetupFoods::BuildFoodListQuery(QComboBox* chosenIn)
{
    if (!listMayChange())
        return;
    FoodListChoice choice;
    choice.listKind = comboValue(cboRecordTypeMeals, AllFoodLists);
    choice.mealGroup = comboValue(cboMealGroups, AllFoodGroups);
    choice.sortKey = cboSort->currentData().toString();
    choice.setupWindow = true;
    const SqlQuery query = foodListQuery(choice, platform::Clock::today(), core::mainState().CurrentPersonID);
    datMealsList->setRecordSource(query.text, query.params);
    grdMealsList->setRedraw(false);
    datMealsList->refresh();
    ShownKind = choice.listKind;
    ShownGroup = choice.mealGroup;
    ShownSort = choice.sortKey;
    showListCount(datMealsList->recordset().recordCount());
    parkAfterRebuild(chosenIn);
    QApplication::processEvents();
    grdMealsList->setRedraw(true);
}

// No cell stands open and the keys rest on the box the choice was made in (a reader may make it
// with the keys in the list), before the waiting events run: keys that reached a busy program with
// the choice (a Tab, a move) go on from the box, as on an idle one.
void frmSetupFoods::parkAfterRebuild(QComboBox* chosenIn)
{
    grdMealsList->setCol(DummyColumn);
    CancelUntouchedEdit();
    // An empty list moves no row, so the buttons are told here.
    UpdateRowCommands(grdMealsList);
    chosenIn->setFocus(Qt::OtherFocusReason);
}

// With one group chosen the group column goes and the description takes its room.
void frmSetupFoods::showListCount(int count)
{
    const bool allGroups = comboValue(cboMealGroups, AllFoodGroups) == AllFoodGroups;
    platform::GridColumn& description = grdMealsList->column(0);
    platform::GridColumn& group = grdMealsList->column(GroupColumn);
    description.setCaption(setupListCaption(count, allGroups));
    group.setVisible(allGroups);
    group.setWidth(allGroups ? FoodGroupWidth : 0);
    description.setWidth(std::max(allGroups ? FoodDescriptionWidth : FoodDescriptionWidth + FoodGroupWidth,
                                  grdMealsList->captionWidth(description.caption())));
}

void frmSetupFoods::cmdFindFirst_Click()
{
    // What is typed in the foods found is stored before others are found (refused: told, held back).
    if (!core::storeBeforeRowsChange(core::heldIn(this, {datMealsSearch})))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString text = core::ReplaceText(txtFind->text(), QStringLiteral("\""), QString());
    const bool searched = !text.trimmed().isEmpty();
    platform::GridColumn& description = grdMealsSearch->column(0);
    if (!searched) {
        description.setCaption(foodSearchCaption(0));
        datMealsSearch->setRecordSource(noFoodsSource());
        datMealsSearch->refresh();
    } else {
        const SqlQuery query = foodSetupSearchQuery(searchWords(cleanSearchText(text)));
        grdMealsSearch->setRedraw(false);
        datMealsSearch->setRecordSource(query.text, query.params);
        if (!datMealsSearch->refresh())
            core::LogError(QStringLiteral("frmSetupFoods"), QStringLiteral("cmdFindFirst_Click"),
                           datMealsSearch->lastError().text());
        description.setCaption(foodSearchCaption(datMealsSearch->recordset().recordCount()));
    }
    // Before the waiting events run: rows chosen and text typed meanwhile stay.
    grdMealsSearch->selBookmarks().removeAll();
    UpdateRowCommands(grdMealsSearch);
    if (searched) {
        QApplication::processEvents();
        grdMealsSearch->setRedraw(true);
    }
    QApplication::restoreOverrideCursor();
}

void frmSetupFoods::cmdAplha_Click()
{
    const bool show = fraAlpha->isHidden();
    fraAlpha->setVisible(show);
    cmdAplha->setText(show ? tr("A - Z  <<") : tr("A - Z  >>"));
    grdMealsList->setFocus(Qt::OtherFocusReason);
}

// The first food of the letter, else of the next letter that has one.
void frmSetupFoods::pshAplha_Click(int index)
{
    grdMealsList->selBookmarks().removeAll();
    platform::Recordset& foods = datMealsList->recordset();
    for (int letter = index; letter < int(pshAplha.size()); ++letter) {
        foods.findFirst(QStringLiteral("upper(substr(MealDesc, 1, 1)) = ?"), {pshAplha[letter]->text()});
        if (!foods.noMatch())
            break;
    }
    if (foods.noMatch())
        return;
    grdMealsList->setTopRow(grdMealsList->row());
    grdMealsList->selBookmarks().add(foods.bookmark());
}

} // namespace catalogue
