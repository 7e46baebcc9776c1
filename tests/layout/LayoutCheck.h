#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace layouttest {

// What a user would find wrong with a shown window as it stands, one line per fault, each naming
// the window and the control: a text that needs more room than its control's contents rectangle
// (by the control's font), a control outside the visible part of its parent, a grid that shows
// no row, a window reaching past its screen.
QStringList misfitsOf(QWidget* window);

// The same for every page of every tab widget of the window, each page brought to the front in
// turn (and the first page back afterwards); repeated findings are listed once.
QStringList misfitsOnEveryPage(QWidget* window);

// What each data combo's list shows when dropped down: every column in sight, captions and
// cells whole. Each list is dropped and closed again.
QStringList dropDownMisfitsOf(QWidget* window);

// The window's name in a finding: its title, else its object name, else its class.
QString windowName(const QWidget* window);

} // namespace layouttest
