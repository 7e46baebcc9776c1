#pragma once

#include <functional>

class QApplication;
class QObject;

namespace platform {

// A key goes where the last click sent before it put the focus, however many clicks the window
// manager holds and however late each reaches the program. A click on a window reaches the window
// manager first, which lets it through to the program only once its own actions (focus, raise)
// have run, and holds the clicks after it meanwhile; the keys typed after them come straight from
// the X server, so on a busy machine they arrived first and went to the box that had the focus, or
// to the first of several clicks. The server sends each key with the mouse buttons then down: a
// key sent with a button down whose press the program has not been given waits, with every key
// after it, until the server has the buttons up and every event it sent before (each held click,
// and what those clicks posted, a box's select-all) has been handled; then it goes to the window
// the last click was on, or to the one with the focus when no click came (it was on another
// program or a window's frame). A key the server sent to a window the program has closed since goes
// to the window with the focus; keys read together for a box the first of them closed go to the
// window with the keyboard once it is active, and so do those a listening reader's registry or an
// input method still held for the box when it went (Qt drops them with it). The server stamps each event with the moment it was
// made, and a held click keeps its own: a click made after waiting keys (the window manager held it with the
// ones before them) sends the keys made before it to the window of the click before, and it and
// the mouse's events after it wait behind them. A listening reader's registry holds keys too (Qt's
// bridge asks it about each one and hands it on with the answer, the mouse's events not): a mouse
// event some of whose keys before it no window has been given yet waits, with the mouse's events
// after it, until the registry has answered and the keys it handed on have been handled, or a click
// on another box took the keys typed into the first. Installed once on the application by each program;
// off X11 no key carries buttons and none waits. Gives the filter, which the application owns (a
// test may delete it).

// What the waiting keys ask the window system: whether a clicking button is down now, and to call
// back once the events it had queued for the program have been handled (false: nothing to wait in).
// And what a mouse event after keys asks a listening reader's registry, which holds every key until
// it has answered whether a reader wants it: to call back once it has answered the keys asked before
// (false: no reader's bus, nothing called). None: no registry holds keys.
struct ClickServer {
    std::function<bool()> buttonDown;
    std::function<bool(std::function<void()>)> afterQueuedInput;
    std::function<bool(std::function<void()>)> readerAnswers = {};
};

// The X server's own: its pointer's buttons and InputFence; the registry of ReaderBusKeys.
ClickServer xClickServer();

QObject* keepKeysAfterClicks(QApplication& app, ClickServer server = xClickServer());

// Calls then once no key waits for a click: at once when none does.
void afterKeysWaiting(std::function<void()> then);

// How often a waiting key asks the X server whether its button is still down, in milliseconds.
inline constexpr int ButtonCheckInterval = 50;

// How long a key for a window a key before it closed waits for the window with the keyboard now to
// be active, in milliseconds.
inline constexpr int KeyboardWindowBound = 500;

} // namespace platform
