#include "platform/KeysAfterClicks.h"

#include "platform/XcbAtom.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>

#include <deque>
#include <memory>

namespace platform {
namespace {

// The clicking buttons among the X server's mouse-button bits of an event's state (the wheel's
// are no clicks).
Qt::MouseButtons buttonsInState(quint32 state)
{
    Qt::MouseButtons buttons;
    if (state & XCB_BUTTON_MASK_1)
        buttons |= Qt::LeftButton;
    if (state & XCB_BUTTON_MASK_2)
        buttons |= Qt::MiddleButton;
    if (state & XCB_BUTTON_MASK_3)
        buttons |= Qt::RightButton;
    return buttons;
}

// The server held a button down when it sent the key, and the program has not been given its press.
bool clickOnItsWay(const QKeyEvent& key)
{
    return (buttonsInState(key.nativeModifiers()) & ~QGuiApplication::mouseButtons()) != Qt::NoButton;
}

// Whether the X server holds a clicking button down now; off X11 none is.
bool serverButtonDown()
{
    xcb_connection_t* connection = xcbConnection();
    const xcb_screen_t* screen = connection ? xcb_setup_roots_iterator(xcb_get_setup(connection)).data : nullptr;
    if (!screen)
        return false;
    const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, screen->root), nullptr), &std::free);
    return reply && buttonsInState(reply->mask) != Qt::NoButton;
}

class KeysAfterClicks : public QObject {
public:
    explicit KeysAfterClicks(QObject* parent) : QObject(parent)
    {
        m_check.setInterval(ButtonCheckInterval);
        connect(&m_check, &QTimer::timeout, this, &KeysAfterClicks::checkButtons);
    }

protected:
    // Input reaches a window first, which passes a key on to its focused control.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWindowType())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return event != m_sending && waits(*static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonRelease:
            if (!m_waiting.empty()) {
                release(static_cast<QWindow*>(watched));
                deliverLater();
            }
            return false;
        default:
            return false;
        }
    }

private:
    struct Waiting {
        std::unique_ptr<QKeyEvent> key;
        // Its click has come, or went elsewhere: it goes once the keys before it have.
        bool released = false;
        // The window the click was on; none: the one with the focus then.
        QPointer<QWindow> window;
    };

    bool waits(const QKeyEvent& key)
    {
        const bool clickFirst = clickOnItsWay(key);
        if (m_waiting.empty() && !clickFirst)
            return false;
        if (!clickFirst && !m_waiting.back().released) {
            // Sent once the server had let the button go, so after that click's release, which
            // would have come before it: the click went to another program or a frame.
            release(nullptr);
            deliverLater();
        }
        Waiting waiting{std::unique_ptr<QKeyEvent>(key.clone()), !clickFirst, {}};
        if (waiting.released && !m_waiting.empty())
            waiting.window = m_waiting.back().window;
        m_waiting.push_back(std::move(waiting));
        if (clickFirst && !m_check.isActive()) {
            m_upBefore = false;
            m_check.start();
        }
        return true;
    }

    void release(QWindow* window)
    {
        for (Waiting& waiting : m_waiting) {
            if (!waiting.released) {
                waiting.released = true;
                waiting.window = window;
            }
        }
        m_check.stop();
    }

    // Once the click is handled: the focus it gave is where the keys go.
    void deliverLater() { QMetaObject::invokeMethod(this, &KeysAfterClicks::deliver, Qt::QueuedConnection); }

    void deliver()
    {
        while (!m_waiting.empty() && m_waiting.front().released) {
            const Waiting next = std::move(m_waiting.front());
            m_waiting.pop_front();
            // A key that opens a box runs the box's own loop: the keys after it go on in there.
            if (!m_waiting.empty())
                deliverLater();
            QWindow* window = next.window ? next.window.data() : QGuiApplication::focusWindow();
            // A box the click or a key before opened has the keyboard.
            if (QWindow* modal = QGuiApplication::modalWindow(); modal && modal->isVisible())
                window = modal;
            if (!window)
                continue;
            const QScopedValueRollback<QEvent*> sending(m_sending, next.key.get());
            QCoreApplication::sendEvent(window, next.key.get());
        }
    }

    // The server answers after every event it sent before: found up twice in a row, a release of
    // the program's sent before the first answer has been handled since, so none is coming.
    void checkButtons()
    {
        const bool up = !serverButtonDown();
        if (up && m_upBefore) {
            release(nullptr);
            deliver();
        }
        m_upBefore = up;
    }

    std::deque<Waiting> m_waiting;
    QEvent* m_sending = nullptr;
    QTimer m_check;
    bool m_upBefore = false;
};

} // namespace

QObject* keepKeysAfterClicks(QApplication& app)
{
    auto* filter = new KeysAfterClicks(&app);
    app.installEventFilter(filter);
    return filter;
}

} // namespace platform
