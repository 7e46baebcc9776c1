#include "entry/EditAllNutrients.h"

#include "core/Logs.h"
#include "core/NumberHelpers.h"
#include "core/SaveError.h"
#include "entry/AddRecSave.h"
#include "entry/EntryState.h"
#include "entry/FoodLabelOrder.h"
#include "entry/RowLayouts.h"
#include "entry/frmAddRec.h"
#include "platform/FieldText.h"
#include "platform/Modal.h"
#include "platform/Recordset.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>

namespace entry {
namespace {

constexpr int PreLoadedFood = 1;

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

// The value a box's text stores: none for an empty box, else the number in its column's format.
QVariant storedNutrient(const QVariant& typed, const QString& field)
{
    if (typed.toString().trimmed().isEmpty())
        return {};
    return formattedNutrient(typed, field);
}

bool sameValue(const QVariant& stored, const QVariant& written)
{
    if (stored.isNull() || written.isNull())
        return stored.isNull() == written.isNull();
    // The written value is a box's text in the locale ("2,5" where a comma is the point).
    const std::optional<double> a = core::VariantToNumber(stored);
    const std::optional<double> b = core::VariantToNumber(written);
    if (a && b)
        return *a == *b;
    return stored.toString() == written.toString();
}

// An edited pre-loaded food is marked, so that the next import keeps the edit.
bool writeBack(platform::Recordset& food, const AddRecBuffer& values)
{
    QHash<QString, QVariant> written{{QStringLiteral("MealDesc"), values[0]}};
    for (int box = 1; box <= FoodLabelBoxes; ++box) {
        const QString field = foodLabelField(box);
        written.insert(field, storedNutrient(values[box + 1], field));
    }
    bool changed = false;
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        changed = changed || !sameValue(food.field(it.key()), it.value());
    if (!changed)
        return true;
    if (!food.edit())
        return false;
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        food.setField(it.key(), it.value());
    if (food.field(QStringLiteral("RecordTypeID")).toInt() == PreLoadedFood)
        food.setField(QStringLiteral("IsModified"), true);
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
        // The dialog's OK writes the food, so that a refused write keeps it open.
        ScopedAddRecWriter writer([&food] {
            if (writeBack(food, entryState().AddRecValues))
                return QString();
            const platform::DbError error = food.lastError();
            core::LogError(QStringLiteral("frmSetupFoods"), QStringLiteral("cmdAllNutrients_Click"), error.text());
            // The user's words; SQLite's own are in the log.
            return error.isError() ? core::saveFailureReason(error) : QObject::tr("The food could not be stored.");
        });
        frmAddRec dialog(owner);
        fillFoodPage(dialog, food);
        platform::Modal::showModal(dialog, owner);
    }
    entryState().AddRecEditMode = false;
}

} // namespace entry
