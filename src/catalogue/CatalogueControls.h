#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>

#include <functional>

#include "core/NamedControl.h"

class QEvent;
class QLineEdit;

namespace platform {
class DataGrid;
}

// Small builders the catalogue windows share: every control carries its program name as its
// object name, array members as "name(index)".
namespace catalogue {

using core::named;

// "txtTarget(3)": the object name of one member of a control array.
QString arrayName(const char* name, int index);

// A caption that shows its text as typed (no mnemonics, no rich text).
QLabel* caption(const QString& text, const QString& name, QWidget* parent);
// A sunken panel with text, word-wrapped.
QLabel* panel(const QString& text, const QString& name, QWidget* parent);
QPushButton* button(const QString& text, const QString& name, const QString& toolTip, QWidget* parent);
// A number box: the shared input rules, an empty text as its default when cleaned.
QLineEdit* numberBox(const QString& name, QWidget* parent);

// The columns Nut1 to Nut10 of a food grid show the journal's ten nutrients: field, caption and
// format (an empty slot gets none).
void setNutrientColumns(platform::DataGrid& grid);
// Dragging with the left button over the row selectors adds each row passed to the selection.
void addDraggedRow(platform::DataGrid& grid, int button, double x, double y);
// A right press: the field under the pointer becomes the pop-up column and the main window's grid
// pop-up menu shows for this grid.
void showGridPopup(platform::DataGrid& grid, int button, double x);
// Enter in a search box selects what was typed, for the next search, and runs the search; true
// when the event was that key (it goes no further).
bool searchOnEnter(QEvent* event, QLineEdit* box, const std::function<void()>& search);

} // namespace catalogue
