#include "entry/AddMealLink.h"

#include "catalogue/frmAddMeal.h"
#include "core/Logs.h"
#include "core/PendingHooks.h"
#include "entry/AddRec.h"
#include "entry/AddRecMeal.h"
#include "entry/EntryState.h"

namespace entry {

QString AddMealLink::callerName() const
{
    const QWidget* caller = entryState().AddMealCaller;
    return caller ? caller->objectName() : QString();
}

void AddMealLink::setAddRecCancelled(bool cancelled) { entryState().AddRecCancelled = cancelled; }

bool AddMealLink::addRecCancelled() const { return entryState().AddRecCancelled; }

// The food-row layout of the buffer: 0 the date, 1 to 10 the journal columns, 11 the meal
// type, 12 the food, 13 the servings.
bool AddMealLink::addRecMeal(const QString& bindingName, const catalogue::PickedFood& food)
{
    AddRecBuffer& v = entryState().AddRecValues;
    v[0] = food.date;
    for (int slot = 1; slot <= 10; ++slot)
        v[slot] = food.amounts[slot];
    v[11] = food.mealTypeID;
    v[12] = food.mealId;
    v[13] = food.servings;
    QWidget* caller = entryState().AddMealCaller;
    if (!caller) {
        core::LogError(QStringLiteral("basMain"), QStringLiteral("AddRecMeal"),
                       QStringLiteral("The window that opened the food picker is gone"));
        return true;
    }
    return AddRecMeal(caller, bindingName, food.name);
}

void AddMealLink::addNewFood(catalogue::frmAddMeal& picker) { AddRec(&picker, QStringLiteral("datMealsList")); }

} // namespace entry
