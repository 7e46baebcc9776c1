#pragma once

#include <QEvent>

namespace platform {

// The window manager tells the frame it gave a window through the window's _NET_FRAME_EXTENTS
// property, and may leave the window itself where it stands, so Qt sees no move when a window is
// framed. Once watchFrameReports() has run, each such report reaches the window's widget as an
// event of frameReportedType(), posted so that Qt has taken the new frame in when it is handled.
// Off X11 nothing is reported.
void watchFrameReports();
QEvent::Type frameReportedType();

} // namespace platform
