#pragma once

class QWidget;

namespace platform {
class Recordset;
}

namespace entry {

// The food setup window's All Nutrients: the add dialog on its food page, in its edit mode, over
// the food setup window, filled with the current row's description, group (shown, locked) and 35
// nutrients as stored. OK writes the description and the 35 values back into that row, each
// rounded to its nutrient's format; Cancel or the close box write nothing. The row's group, kind
// and modified mark stay as they were.
void EditAllNutrients(QWidget* owner, platform::Recordset& food);

} // namespace entry
