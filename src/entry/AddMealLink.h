#pragma once

#include "catalogue/FoodPickerLink.h"

namespace entry {

// The food picker's link to record entry: the picker's flag is AddRecCancelled, each food picked
// goes through the record buffer to AddRecMeal of the window that opened the picker
// (AddMealCaller), and New Food is AddRec with the picker and its food list.
class AddMealLink : public catalogue::FoodPickerLink {
public:
    QString callerName() const override;
    void setAddRecCancelled(bool cancelled) override;
    bool addRecCancelled() const override;
    bool addRecMeal(const QString& bindingName, const catalogue::PickedFood& food) override;
    void addNewFood(catalogue::frmAddMeal& picker) override;
};

} // namespace entry
