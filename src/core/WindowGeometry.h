#pragma once

namespace core {

// Remembered geometry of the main window and of the quick journal, in twips, as stored.
// MainWindowState is 0 (normal) or 2 (maximised).
struct WindowGeometry {
    int MainLeft = 0;
    int MainTop = 0;
    int MainWidth = 0;
    int MainHeight = 0;
    int MainWindowState = 0;
    int QDLeft = 0;
    int QDTop = 0;
    int QDWidth = 0;
    int QDHeight = 0;
};

WindowGeometry& windowGeometry();
void resetWindowGeometry();

} // namespace core
