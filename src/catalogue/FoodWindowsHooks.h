#pragma once

namespace catalogue {

// Installs the food setup window (frmSetupFoods) and the recipe window (frmRecipes) into the
// pending hooks through which the menus and the journal open them.
void installFoodWindowsHooks();

} // namespace catalogue
