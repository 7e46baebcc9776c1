#pragma once

#include <QString>

namespace core {

class frmMeter;

// The progress window of a long operation. Call ShowMeter once, then UpdateMeter any number of
// times, then CloseMeter. The window is never modal; UpdateMeter paints it and lets pending events
// run once, at most once a frame (40 ms) unless the text changes or the bar is full.

// Shows the window (building it when none is open), sets caption, text and maximum, empties the
// bar and keeps the window above others. A second ShowMeter reuses the open window.
void ShowMeter(const QString& caption, const QString& text, int maximum);
// An empty text keeps the current line. The bar becomes value / maximum * 100 percent, unrounded.
// False, with the bar unchanged, when the maximum is 0 or no whole number (the caller's error,
// as a division by zero would be); true otherwise.
bool UpdateMeter(const QString& text, int value);
// Closes the window; the next ShowMeter builds it anew. Nothing happens when none is open.
void CloseMeter();

// The open progress window, or nullptr.
frmMeter* meterWindow();

} // namespace core
