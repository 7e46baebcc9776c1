#pragma once

#include "platform/input/InputHolds.h"

#include <QElapsedTimer>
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

// The progress of work that is often quick (an export, a window that reads much): the window
// appears only once the work has run for the meter delay, then follows update(); it closes with
// this object if it appeared. While it lives, long work holds every input (platform::LongWorkHold):
// a paint of the window lets no click, key or reader's request through, they wait for the end, so
// nothing the work reads can go away under it. An open progress window holds input alike.
class DelayedMeter {
public:
    DelayedMeter(const QString& caption, const QString& text);
    ~DelayedMeter();
    DelayedMeter(const DelayedMeter&) = delete;
    DelayedMeter& operator=(const DelayedMeter&) = delete;

    void update(int value, int maximum);
    bool shown() const { return m_shown; }

private:
    QString m_caption;
    QString m_text;
    QElapsedTimer m_running;
    bool m_shown = false;
    platform::LongWorkHold m_hold;
};

// How long work runs before a DelayedMeter shows: half a second unless a test shortens it.
inline constexpr qint64 DefaultMeterDelayMs = 500;
void setMeterDelay(qint64 ms);

} // namespace core
