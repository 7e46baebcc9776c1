#pragma once

class QWidget;

namespace platform {
class Recordset;
}

namespace entry {

// The food setup window's All Nutrients: the add dialog on its food page, in its edit mode, over
// the food setup window, filled with the current row's description, group (shown, locked) and 35
// nutrients as stored. OK writes the description as typed and the 35 values back into that row,
// each rounded to its nutrient's format, an empty box as no value; Cancel or the close box write
// nothing, and neither does an OK that changes nothing. An edited pre-loaded food is marked
// modified; the group and kind stay as they were. A refused write keeps the dialog open.
void EditAllNutrients(QWidget* owner, platform::Recordset& food);

} // namespace entry
