#pragma once

#include <QString>

class QApplication;

namespace platform {

// A record of what becomes of every request the window manager, a task bar or another program
// makes of the program's windows. With TRIMLOG_REQUEST_LOG naming a file, each close request
// (WM_DELETE_WINDOW), each change of a window's state the window manager makes (_NET_WM_STATE,
// WM_STATE), the close and state-change events Qt delivers for them, and what the program's own
// handlers decide, is a line of that file. Without the variable, or off X11, nothing is installed
// and noteRequest does nothing.
void logWindowRequests(QApplication& app);

// A line of the program's own in the record: what a handler did with a request.
void noteRequest(const QString& what);

} // namespace platform
