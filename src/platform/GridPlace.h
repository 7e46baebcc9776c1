#pragma once

#include <QString>
#include <QVariantList>

namespace platform {

// Where the user stands in a grid: the current row by its key (by its place among the rows when
// the result has none), how many rows are shown above it, the current column by its field and the
// first column scrolled to. A grid whose rows another window's change had read again goes back
// there: the rows that came or went move the current row, and the view moves with it.
struct GridPlace {
    QVariantList key;
    int row = -1;
    int rowCount = 0;
    int shownAbove = 0;
    int column = -1;
    QString field;
    int leftColumn = -1;
};

} // namespace platform
