#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

namespace platform {

// The order the user chose for a grid's rows (DataGrid::sortBy).
struct GridSort {
    QString field;
    bool ascending = true;
    QString tablePrefix;
};

// Where the user stands in a grid: the current row by its key (by its place among the rows when
// the result has none), how many rows are shown above it, the current column by its field, the
// first column scrolled to and the order the user chose while the rows still stand in it. A grid
// whose rows another window's change had read again goes back there: in the user's order again,
// the rows that came or went move the current row, and the view moves with it.
struct GridPlace {
    QVariantList key;
    int row = -1;
    int rowCount = 0;
    int shownAbove = 0;
    int column = -1;
    QString field;
    int leftColumn = -1;
    std::optional<GridSort> sort;
};

} // namespace platform
