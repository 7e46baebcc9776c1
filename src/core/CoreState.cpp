#include "core/CoreState.h"

#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Maintenance.h"
#include "core/Meter.h"
#include "core/Options.h"
#include "core/WindowGeometry.h"

namespace core {

void resetCoreState()
{
    CloseMeter();
    closeMainDB();
    resetMainState();
    resetMaintenanceState();
    resetOptions();
    resetWindowGeometry();
}

} // namespace core
