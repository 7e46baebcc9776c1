#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace platform {
class DataGrid;
}

// Small steps the journal windows share while building their controls, and the grids' right
// press.
namespace journal {

// Twips to whole pixels, halves to even.
int twipsToPx(double twips);

template <typename Control>
Control* named(Control* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

QPushButton* newButton(const char* name, const char* caption, const char* tip, QWidget* parent);
QLabel* newLabel(const QString& name, const QString& caption, QWidget* parent);

// A control's place in twips within its parent.
void placeTwips(QWidget* control, double left, double top, double width, double height);
// A control on a tab page, placed as designed: relative to the tab control with its strip.
void placeOnTabPage(QWidget* control, double left, double top, double width, double height);

// A right press on a journal grid: PopupColumn takes the field of the column under the pointer
// (x in twips), and the main window's grid pop-up menu opens over that grid. Other buttons do
// nothing.
void gridRightPress(platform::DataGrid* grid, int button, double x);

} // namespace journal
