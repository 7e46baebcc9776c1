#include "entry/EditAllNutrients.h"

#include "core/Logs.h"
#include "entry/EntryState.h"
#include "entry/FoodLabelOrder.h"
#include "entry/RowLayouts.h"
#include "entry/frmAddRec.h"
#include "platform/FieldText.h"
#include "platform/Modal.h"
#include "platform/Recordset.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace entry {
namespace {

void fillFoodPage(frmAddRec& dialog, const platform::Recordset& food)
{
    dialog.showFrame(FrameFood, QObject::tr("View/Edit All Nutrients"));
    dialog.lblHeader[FrameFood]->setText(QObject::tr("Edit the nutrients for the selected food and click <OK>."));
    dialog.txtAddRec0[0]->setText(platform::FieldText::toText(food.field(QStringLiteral("MealDesc"))));
    dialog.cboMealGroups->setCurrentIndex(dialog.cboMealGroups->findData(food.field(QStringLiteral("MealGroupID"))));
    for (int box = 1; box <= FoodLabelBoxes; ++box)
        dialog.txtAddRec0[box]->setText(platform::FieldText::toText(food.field(foodLabelField(box))));
    dialog.cboMealGroups->setEnabled(false);
}

bool writeBack(platform::Recordset& food, const AddRecBuffer& values)
{
    if (!food.edit())
        return false;
    food.setField(QStringLiteral("MealDesc"), values[0]);
    for (int box = 1; box <= FoodLabelBoxes; ++box) {
        const QString field = foodLabelField(box);
        food.setField(field, formattedNutrient(values[box + 1], field));
    }
    if (food.update())
        return true;
    food.cancelUpdate();
    return false;
}

} // namespace

void EditAllNutrients(QWidget* owner, platform::Recordset& food)
{
    if (!food.hasCurrent())
        return;
    entryState().AddRecEditMode = true;
    {
        frmAddRec dialog(owner);
        fillFoodPage(dialog, food);
        platform::Modal::showModal(dialog, owner);
    }
    entryState().AddRecEditMode = false;
    if (!entryState().AddRecCancelled && !writeBack(food, entryState().AddRecValues))
        core::LogError(QStringLiteral("frmSetupFoods"), QStringLiteral("cmdAllNutrients_Click"), food.lastError().text());
}

} // namespace entry
