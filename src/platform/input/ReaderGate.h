#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <chrono>
#include <functional>

class QAccessibleInterface;
class QWidget;

namespace platform {

// Every request of a screen reader that acts (a press, a toggle, a menu item's, a cell's or a tab's
// action, a row's select, a focus, a text, caret or value set) passes one gate, as a click passes
// the window system: refused while a modal window (a box) blocks the control's window, as the mouse
// cannot reach it either. An action or a row's select, a click's work, then runs once the reader
// has its answer, so that no box it brings is shown inside the reader's call, and only if no box
// has come meanwhile; a focus or a change is made at once, as Qt makes it. Each comes after the input
// sent before it, as a click comes after the keys typed before it, however late the program reads
// its events (afterEarlierInput). Long work under a progress window holds each until it ends, as it
// holds a click (InputHolds.h), and it is judged then.

// Whether a click reaches the control's window: no modal window shows that blocks it, as Qt
// judges what a modal window blocks (its own window and the windows it opened are not).
bool clickReaches(const QWidget* control);

// The widget a reader's request acts on, as the mouse would reach it: the object's own widget, or
// the nearest one up its parents (a cell's grid, a tab's bar); a menu's owner (the menu bar's or
// the window's that opened it), since a closed menu stands in no window of its own.
QWidget* readerTarget(QAccessibleInterface* target);

// The one check: whether a click would reach the widget the request acts on.
bool readerReaches(QAccessibleInterface* target);

// A reader's request that acts on target, as the gate takes it: false, and nothing done, while a
// box stands in the way; otherwise work runs on the target once the events in hand have run,
// unless the target is gone or a box has come meanwhile.
bool takeReaderRequest(QAccessibleInterface* target, std::function<void(QAccessibleInterface*)> work);

// The reader's action by name (Action's DoAction) through the same gate: the interface's own
// action, or a step of its value for "Increase" and "Decrease" where it offers no such action.
bool runReaderAction(QAccessibleInterface* target, const QString& action);

// The names of the actions a reader is offered, in the bridge's order: the interface's own, then
// "Decrease" and "Increase" for a value it does not step itself.
QStringList readerActionNames(QAccessibleInterface* target);

// The focus as a click gives it to the control, its window made active first when it is not (and
// the window manager asked to, as a click asks it), so that the box being left hears it; false when
// it did not arrive there: the box being left refused (the focus is back in it), or a box came up on
// the way, which takes the mouse's release as well.
bool focusAsTheMouseGives(QWidget* control);

// A reader's request that acts comes after the input sent before it: request runs once the events
// the window system had queued for the program before it have been handled (a Return that answers a
// box, typed before the reader's press, a box's answer then closes), and the keys a reader's registry
// held have been handed on (ReaderBusKeys.h), the requests in the order they came; off X11 at once. A wait the window system leaves unanswered past its bound lets the request
// run all the same, with a line on the error output; the bound counts only the time the program was
// free to read that answer, not the time its own work kept it away.
void afterEarlierInput(std::function<void()> request);

// What a reader's request was aimed at when it came: the window of its target, and how many boxes had
// been opened. At its turn it stands only if that window has not been hidden or closed meanwhile: a
// request the program reads late never runs on a window shown later. A box that came (and maybe went)
// meanwhile refuses it only when it runs late, past its bound: at its own turn such a box came from
// the input sent before it, which a click would have followed as well.
class ReaderAim : public QObject {
public:
    explicit ReaderAim(QAccessibleInterface* target);
    bool stands(bool late) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_boxes;
    QPointer<QWidget> m_window;
    bool m_aimed = false;
    bool m_hidden = false;
};

// Whether the requests running now were let go by their bound, not by the window system's answer.
bool readerRequestsLate();

// What that wait waits for, for tests: fence(drained) calls drained once the input before it has run.
using InputFence = std::function<void(std::function<void()> drained)>;
constexpr std::chrono::milliseconds ReaderInputBound{3000};

// Puts fence in place of the window system's own (an empty one puts the window system's back), with
// the bound past which a request runs without it.
void setInputFence(InputFence fence, std::chrono::milliseconds bound = ReaderInputBound);

// Stands the gate in front of the accessibility bridge's own handler of readers' requests, once
// the bridge is there (now, or when accessibility becomes active). Once per program.
void installReaderGate();

// Whether the gate stands in front of the bridge (never where no screen reader's bus is reached).
bool readerGateInstalled();

} // namespace platform
