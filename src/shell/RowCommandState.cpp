#include "shell/RowCommandState.h"

#include "platform/DataGrid.h"

namespace shell {

RowCommandState& rowCommandState()
{
    static RowCommandState state;
    return state;
}

void resetRowCommandState() { rowCommandState() = RowCommandState{}; }

platform::DataGrid* activeGrid() { return rowCommandState().ActiveGrid.data(); }

} // namespace shell
