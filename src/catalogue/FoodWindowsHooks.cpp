/*
 * Puts two factories into the shared pending hooks; a window is built only when its hook is
 * called, a new one each time.
 */
#include "catalogue/FoodWindowsHooks.h"

#include "catalogue/frmRecipes.h"
#include "catalogue/frmSetupFoods.h"
#include "core/PendingHooks.h"

namespace catalogue {

void installFoodWindowsHooks()
{
    core::PendingHooks& hooks = core::pendingHooks();
    hooks.NewFoodsWindow = [](QWidget* owner) -> QDialog* { return new frmSetupFoods(owner); };
    hooks.NewRecipesWindow = [](QWidget* owner) -> QDialog* { return new frmRecipes(owner); };
}

} // namespace catalogue
