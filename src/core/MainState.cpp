#include "core/MainState.h"

namespace core {

MainState& mainState()
{
    static MainState state;
    return state;
}

void resetMainState() { mainState() = MainState{}; }

} // namespace core
