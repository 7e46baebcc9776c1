#pragma once

class QApplication;
class QObject;

namespace platform {

// A key goes where the click before it put the focus, however late the clicks and keys are read.
// A click on a window reaches the window manager first, which lets it through to the program only
// once its own actions (focus, raise) have run; the keys typed after it come straight from the X
// server, and on a busy machine they arrived first and went to the box that had the focus before
// the click. The server sends each key with the mouse buttons then down: a key sent with a button
// down whose press the program has not been given waits, with every key after it, until a click's
// release has been handled, and then goes to the window that click was on. When no click comes (it
// was on another program or a window's frame), the keys go once the server has let the button go.
// Installed once on the application by each program; off X11 no key carries buttons and none waits.
// Gives the filter, which the application owns (a test may delete it).
QObject* keepKeysAfterClicks(QApplication& app);

// How often a waiting key asks the X server whether its button is still down, in milliseconds.
inline constexpr int ButtonCheckInterval = 50;

} // namespace platform
