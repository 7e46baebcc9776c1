#pragma once

#include <QString>

class QWidget;

namespace shell {

// Paste Row(s) after its kind check: every copied row (CopiedRows but its empty last record)
// becomes a new row of the table behind the window's data binding named datName ("datNotes",
// "datMeals", "datActivities", "datMeasurements", "datMealsList", "datActivitiesList",
// "datLinks"), with a new id, the current profile and, in a single-day view or the quick
// journal, the day shown. The window is found by its controls' object names: the binding is a
// DataSource child, the grids DataGrid children, the day box the line edit "txtDate", the view
// choice the button "optViewSingle". All rows are written in one transaction, each with its new
// id; a failure stores none of them, with an error-log line and a message saying why. Then the
// binding runs again and the last pasted row becomes current and gets the focus. Meal and food
// rows carry every nutrient by field name.
void PasteGridRow(QWidget* frm, const QString& datName);

} // namespace shell
