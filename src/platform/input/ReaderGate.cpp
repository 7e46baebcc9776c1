#include "platform/input/ReaderGate.h"

#include "platform/input/InputFence.h"
#include "platform/input/InputHolds.h"
#include "platform/input/ReaderBusKeys.h"
#include "platform/Modal.h"

#include <QAccessible>
#include <QAction>
#include <QElapsedTimer>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>

namespace platform {
namespace {

// The window itself and the windows it stands over (its parents and transient parents, as a
// window-modal window blocks them).
QList<const QWindow*> withOwners(const QWindow* window)
{
    QList<const QWindow*> chain;
    for (const QWindow* w = window; w; w = w->parent() ? w->parent() : w->transientParent())
        chain << w;
    return chain;
}

// Where a pop-up came from: its parent, or for a menu the menu bar, menu or control it was added to.
QWidget* openerOf(QWidget* popup)
{
    if (QWidget* parent = popup->parentWidget())
        return parent;
    if (auto* menu = qobject_cast<QMenu*>(popup)) {
        const QList<QObject*> holders = menu->menuAction()->associatedObjects();
        for (QObject* holder : holders) {
            if (auto* widget = qobject_cast<QWidget*>(holder); widget && widget != menu)
                return widget;
        }
    }
    return nullptr;
}

// A pop-up, shown or closed, stands for the control that opens it.
QWidget* outOfPopups(QWidget* widget)
{
    while (widget->window()->windowType() == Qt::Popup) {
        QWidget* opener = openerOf(widget->window());
        if (!opener)
            break;
        widget = opener;
    }
    return widget;
}

// A step of the value where the control takes none of its own: its own least step, else a tenth of
// its range (a whole one for a whole-number value).
void stepValue(QAccessibleValueInterface& value, int direction)
{
    bool known = false;
    double step = value.minimumStepSize().toDouble(&known);
    if (!known || step == 0) {
        bool low = false;
        bool high = false;
        step = (value.maximumValue().toDouble(&high) - value.minimumValue().toDouble(&low)) / 10;
        if (!low || !high)
            return;
        const int type = value.currentValue().userType();
        if (type != QMetaType::Double && type != QMetaType::Float)
            step = std::ceil(step);
    }
    const double current = value.currentValue().toDouble(&known);
    if (known)
        value.setCurrentValue(current + direction * step);
}

void perform(QAccessibleInterface* target, const QString& action)
{
    if (QAccessibleActionInterface* actions = target->actionInterface(); actions && actions->actionNames().contains(action)) {
        actions->doAction(action);
        return;
    }
    if (QAccessibleValueInterface* value = target->valueInterface())
        stepValue(*value, action == QAccessibleActionInterface::decreaseAction() ? -1 : 1);
}

// A reader's request waiting for the input before it.
struct HeldRequest {
    std::function<void()> run;
    std::chrono::milliseconds waited{0}; // the time the program was free to take that input
    bool done = false;
    // long work held input while it waited (the input before it may still wait behind the work)
    bool heldAtStart = longWorkHolds();
    unsigned worksAtStart = longWorkBegun();
    bool sawLongWork() const { return heldAtStart || worksAtStart != longWorkBegun(); }
};

struct InputWait {
    InputFence fence; // none: the window system's
    std::chrono::milliseconds bound = ReaderInputBound;
    std::deque<std::shared_ptr<HeldRequest>> held;
    bool heldForWork = false; // the queue waits for long work to end
    QPointer<QTimer> tick;
    QElapsedTimer sinceTick;
};

InputWait& inputWait()
{
    static InputWait wait;
    return wait;
}

void waitForInputBefore(const std::shared_ptr<HeldRequest>& held);

// The request waits anew, in its place, for the input before it as it stands now.
void waitAgain(const std::shared_ptr<HeldRequest>& held)
{
    held->waited = std::chrono::milliseconds{0};
    held->heldAtStart = longWorkHolds();
    held->worksAtStart = longWorkBegun();
    waitForInputBefore(held);
}

// Long work holds the whole queue, as it holds a click: nothing in it runs, and no request comes
// in ahead of those it holds. Once the work has ended every request waits again, in its place, for
// the input the work held with it.
void holdQueueForWork()
{
    InputWait& wait = inputWait();
    if (wait.heldForWork)
        return;
    wait.heldForWork = true;
    afterLongWork([] {
        InputWait& wait = inputWait();
        wait.heldForWork = false;
        const std::deque<std::shared_ptr<HeldRequest>> held = wait.held;
        for (const std::shared_ptr<HeldRequest>& request : held) {
            if (!request->done)
                waitAgain(request);
        }
    });
}

// The one check every reader's request passes before it acts: long work holds it, as it holds a
// click; it goes back to the head of the queue, ahead of every request that came after it.
bool heldByLongWork(std::function<void()> again)
{
    if (!longWorkHolds())
        return false;
    inputWait().held.push_front(std::make_shared<HeldRequest>(HeldRequest{std::move(again)}));
    holdQueueForWork();
    return true;
}

// The held requests up to this one run, in the order they came: the input before a later one
// includes the input before every earlier one, so its answer is theirs too. Under long work the
// queue waits for it; an answer whose wait long work crossed (it may have come ahead of the input
// the work held) is asked again.
void runHeldUpTo(const std::shared_ptr<HeldRequest>& last)
{
    if (longWorkHolds() || inputWait().heldForWork) {
        holdQueueForWork();
        return;
    }
    if (last->sawLongWork()) {
        waitAgain(last);
        return;
    }
    std::deque<std::shared_ptr<HeldRequest>>& held = inputWait().held;
    while (!last->done && !held.empty()) {
        const std::shared_ptr<HeldRequest> next = held.front();
        held.pop_front();
        if (next->done)
            continue;
        next->done = true;
        next->run();
    }
}

// Whether the input before held has run, the request's own turn: it runs, with those before it.
void release(const std::shared_ptr<HeldRequest>& held)
{
    if (!held->done)
        runHeldUpTo(held);
}

// The request of takeReaderRequest at its turn: judged as it stands, on the object it was aimed at.
void judgeAndRun(QAccessible::Id id, const std::function<void(QAccessibleInterface*)>& work)
{
    if (heldByLongWork([id, work] { judgeAndRun(id, work); }))
        return;
    // a box may have come, or the control gone, while the reader had its answer
    QAccessibleInterface* now = QAccessible::accessibleInterface(id);
    if (now && now->isValid() && readerReaches(now))
        work(now);
}

} // namespace

bool clickReaches(const QWidget* control)
{
    const QWindow* modal = QGuiApplication::modalWindow();
    const QWindow* own = control->window()->windowHandle();
    if (!modal || !modal->isVisible() || !own || own->type() == Qt::Tool)
        return true;
    if (modal == own || modal->isAncestorOf(own, QWindow::IncludeTransients))
        return true;
    if (modal->modality() == Qt::ApplicationModal)
        return false;
    const QList<const QWindow*> blocked = withOwners(modal);
    const QList<const QWindow*> owners = withOwners(own);
    return std::none_of(owners.begin(), owners.end(), [&](const QWindow* w) { return blocked.contains(w); });
}

QWidget* readerTarget(QAccessibleInterface* target)
{
    for (QAccessibleInterface* at = target; at; at = at->parent()) {
        QObject* object = at->object();
        if (object && object->isWidgetType())
            return outOfPopups(static_cast<QWidget*>(object));
    }
    return nullptr;
}

bool readerReaches(QAccessibleInterface* target)
{
    const QWidget* widget = readerTarget(target);
    return !widget || clickReaches(widget);
}

bool takeReaderRequest(QAccessibleInterface* target, std::function<void(QAccessibleInterface*)> work)
{
    if (!target || !target->isValid() || !readerReaches(target))
        return false;
    QMetaObject::invokeMethod(
        qApp, [id = QAccessible::uniqueId(target), work = std::move(work)] { judgeAndRun(id, work); },
        Qt::QueuedConnection);
    return true;
}

QStringList readerActionNames(QAccessibleInterface* target)
{
    QStringList names;
    if (QAccessibleActionInterface* actions = target->actionInterface())
        names = actions->actionNames();
    if (target->valueInterface()) {
        for (const QString& step : {QAccessibleActionInterface::decreaseAction(), QAccessibleActionInterface::increaseAction()}) {
            if (!names.contains(step))
                names << step;
        }
    }
    return names;
}

bool runReaderAction(QAccessibleInterface* target, const QString& action)
{
    if (!target || !target->isValid() || !readerActionNames(target).contains(action))
        return false;
    return takeReaderRequest(target, [action](QAccessibleInterface* now) { perform(now, action); });
}

namespace {

bool lateRelease = false;

// Past its bound a request runs without the window system's answer, judged as it stands.
void boundPassed(const std::shared_ptr<HeldRequest>& held)
{
    if (held->done)
        return;
    if (!longWorkHolds()) // held by the work, it is taken again after it, with a bound of its own
        qWarning("The reader gate ran a request before the input ahead of it was known to be handled: "
                 "the window system did not answer in time");
    const QScopedValueRollback<bool> late(lateRelease, true);
    release(held);
}

// Every request that comes judges the ones before it whose bound has passed, before it waits itself.
void runPastTheirBound()
{
    const std::deque<std::shared_ptr<HeldRequest>> held = inputWait().held;
    for (const std::shared_ptr<HeldRequest>& request : held) {
        if (request->waited >= inputWait().bound)
            boundPassed(request);
    }
}

// The bound counts the time the program was free to take the input, not the time it was busy: after
// work that kept the event loop away, the answer that came meanwhile is read before the clock (which
// runs first) lets a request go. A tick that comes late counts as one tick.
constexpr std::chrono::milliseconds BoundTick{50};

void tickHeld()
{
    InputWait& wait = inputWait();
    const auto free = std::min(std::chrono::milliseconds(wait.sinceTick.restart()), BoundTick);
    std::erase_if(wait.held, [](const std::shared_ptr<HeldRequest>& request) { return request->done; });
    for (const std::shared_ptr<HeldRequest>& request : wait.held)
        request->waited += free;
    runPastTheirBound();
    if (wait.held.empty())
        wait.tick->stop();
}

void startTicking()
{
    InputWait& wait = inputWait();
    if (!wait.tick) {
        wait.tick = new QTimer(qApp);
        wait.tick->setInterval(BoundTick);
        QObject::connect(wait.tick, &QTimer::timeout, &tickHeld);
    }
    if (!wait.tick->isActive()) {
        wait.sinceTick.start();
        wait.tick->start();
    }
}

} // namespace

namespace {

void waitForInputBefore(const std::shared_ptr<HeldRequest>& held)
{
    startTicking();
    auto drained = [held] {
        release(held);
        runPastTheirBound();
    };
    if (inputWait().fence)
        inputWait().fence(drained);
    else if (!afterQueuedInput([drained] { afterReaderBusKeys(drained); }))
        afterReaderBusKeys(drained);
}

} // namespace

void afterEarlierInput(std::function<void()> request)
{
    runPastTheirBound();
    auto held = std::make_shared<HeldRequest>(HeldRequest{std::move(request)});
    inputWait().held.push_back(held);
    waitForInputBefore(held);
}

ReaderAim::ReaderAim(QAccessibleInterface* target) : m_boxes(Modal::opened())
{
    QWidget* widget = target && target->isValid() ? readerTarget(target) : nullptr;
    if (!widget)
        return;
    m_window = widget->window();
    m_aimed = true;
    m_window->installEventFilter(this);
}

bool ReaderAim::stands(bool late) const
{
    return (!late || Modal::opened() == m_boxes) && (!m_aimed || (m_window && !m_hidden));
}

bool ReaderAim::eventFilter(QObject* watched, QEvent* event)
{
    // the program's own hide or close; a minimized window comes back as it was
    if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous())
        m_hidden = true;
    return false;
}

bool readerRequestsLate() { return lateRelease; }

void setInputFence(InputFence fence, std::chrono::milliseconds bound)
{
    inputWait().fence = std::move(fence);
    inputWait().bound = bound;
}

bool focusAsTheMouseGives(QWidget* control)
{
    const int boxes = Modal::opened();
    QWidget* window = control->window();
    if (window->isVisible() && !window->isActiveWindow()) {
        // A click activates its window first; a focus moved in a window that is not active tells
        // the control being left nothing, and its leave (a correction, a refusal, a store) never runs.
        QApplication::setActiveWindow(window);
        if (QWindow* handle = window->windowHandle())
            handle->requestActivate();
    }
    if (!(control->focusPolicy() & Qt::ClickFocus))
        return Modal::opened() == boxes;
    control->setFocus(Qt::MouseFocusReason);
    const QWidget* focus = window->focusWidget();
    return Modal::opened() == boxes && (focus == control || control->isAncestorOf(focus));
}

} // namespace platform
