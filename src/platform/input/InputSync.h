#pragma once

class QApplication;

namespace platform {

// A seam for the desktop tests, which drive the program through the X server. When the environment
// names a datagram socket in TRIMLOG_INPUT_SYNC, the program says "<pid> ready" on it once it
// listens, and answers each new value of the root window's _TRIMLOG_SYNC property with
// "<pid> <value>" once it has handled every event that reached it before that change (and the keys
// a reader's registry held, ReaderBusKeys.h): the tests then go on from what the program has done,
// never after a fixed wait. Without the variable, or off X11, nothing is installed.
void installInputSync(QApplication& app);

} // namespace platform
