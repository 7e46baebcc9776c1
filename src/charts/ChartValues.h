#pragma once

#include <QString>
#include <QVariant>

// How the cells of a chart's table and its values become numbers and texts.
namespace charts {

// A series cell as a number: an empty cell is 0, True is -1, a date counts its days from
// 30 December 1899, a text must read as a number. Anything else fails with "Type mismatch".
double cellNumber(const QVariant& cell);
// A label cell as text: empty for an empty cell, dates in the short date form, numbers in
// general number form.
QString cellText(const QVariant& cell);
// A point's value label. Whole values are written as a 64-bit whole number with a blank before
// a non-negative one and a blank after every one (" 152 ", "-3 ", " 40000 "); others with one
// decimal ("152.5", "0.4"). Only a value beyond the 64-bit range fails with "Overflow".
QString dataLabelText(double value);

} // namespace charts
