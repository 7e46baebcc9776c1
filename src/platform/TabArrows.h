#pragma once

class QTabWidget;

namespace platform {

// The arrows a tab bar shows when its tabs do not fit are the mouse's: Qt makes them Tab stops
// that a reader hears as nothing useful, so they are taken out of the Tab order.
void keepTabArrowsForTheMouse(QTabWidget& tabs);

} // namespace platform
