#pragma once

#include <QStringList>

class QWidget;

namespace layouttest {

// The texts each chart of a shown window writes past its own surface (an axis label cut at the
// right or left edge), over a text of another colour or across the plot's frame line (a value's
// label with the line through its first digit), one line per text, naming the window and the chart.
QStringList chartMisfitsOf(QWidget* window);

} // namespace layouttest
