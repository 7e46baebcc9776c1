#include "LayoutSweep.h"

namespace layouttest {

const bool SweepOnXcb = true;

// The layout sweep judges what a user would find cut or out of sight.
void judgeWindow(QWidget* window) { expectNoMisfits(window); }

} // namespace layouttest
