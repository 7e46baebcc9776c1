#pragma once

#include <QList>

#include <functional>

namespace platform {
class DataGrid;
}

namespace testsupport {

// The doors by which a user moves a grid's current row: keys pressed on the grid, a click on a
// shown row, a screen reader's select.
enum class RowDoor { Down, Up, PageDown, CtrlHome, CtrlEnd, Click, ReaderSelect };
inline const QList<RowDoor> EveryRowDoor{RowDoor::Down,    RowDoor::Up,    RowDoor::PageDown,    RowDoor::CtrlHome,
                                         RowDoor::CtrlEnd, RowDoor::Click, RowDoor::ReaderSelect};
const char* rowDoorName(RowDoor door);

// Puts the grid by code on a row the door leaves (the first row, or the second for Up and Ctrl+Home),
// runs `meanwhile` (where a test undoes what that move showed, so that only the door can show the
// right thing again), then goes through the door with the grid focused. Gives the row reached; -1
// when the grid has too few rows for the door to move.
int moveRowBy(platform::DataGrid& grid, RowDoor door, const std::function<void()>& meanwhile = {});

// A screen reader's select of the row, and what the event loop runs after its answer.
void readerSelects(platform::DataGrid& grid, int row);

} // namespace testsupport
