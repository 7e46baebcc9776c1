#include "core/WindowGeometry.h"

namespace core {

WindowGeometry& windowGeometry()
{
    static WindowGeometry geometry;
    return geometry;
}

void resetWindowGeometry() { windowGeometry() = WindowGeometry{}; }

} // namespace core
