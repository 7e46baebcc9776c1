#include "platform/input/KeysAfterClicks.h"

#include "platform/input/InputFence.h"
#include "platform/input/ReaderBusKeys.h"
#include "platform/XcbAtom.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlatformSurfaceEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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

// Whether the X server holds a clicking button down now; off X11 none is. While the window manager
// holds a click (its pointer grab frozen), the server counts that click's button as down.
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

bool isModifierKey(int key)
{
    return key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_Super_L || key == Qt::Key_Super_R;
}

// A key as the X server gave it: enough to give it again.
struct ServerKey {
    bool press = true;
    xcb_keycode_t code = 0;
    uint16_t state = 0;
    xcb_timestamp_t time = 0;

    static ServerKey of(const QKeyEvent& key)
    {
        return {key.type() == QEvent::KeyPress, xcb_keycode_t(key.nativeScanCode()),
                uint16_t(key.nativeModifiers()), xcb_timestamp_t(key.timestamp())};
    }
    static ServerKey of(const xcb_key_press_event_t& key)
    {
        return {(key.response_type & 0x7f) == XCB_KEY_PRESS, key.detail, key.state, key.time};
    }
    bool is(const QKeyEvent& key) const
    {
        return code == key.nativeScanCode() && press == (key.type() == QEvent::KeyPress);
    }
};

// Sends the key to the window through the X server, as the program's own synthetic event with the
// key's code, state and time: Qt reads it as any key sent to that window. False off X11.
bool sendKeyTo(const ServerKey& key, const QWindow& window)
{
    xcb_connection_t* connection = xcbConnection();
    const xcb_screen_t* screen = connection ? xcb_setup_roots_iterator(xcb_get_setup(connection)).data : nullptr;
    if (!screen || !window.handle() || key.code == 0)
        return false;
    xcb_key_press_event_t sent{};
    sent.response_type = key.press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    sent.detail = key.code;
    sent.time = key.time;
    sent.root = screen->root;
    sent.event = xcb_window_t(window.winId());
    sent.state = key.state;
    sent.same_screen = 1;
    // no event mask: the server sends it to the program that made the window
    xcb_send_event(connection, 0, sent.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&sent));
    xcb_flush(connection);
    return true;
}

// A mouse event kept to be sent later, by its values: Qt's mouse events share their point with the
// device, which every mouse event made after them moves on (a press kept during a drag would land
// where the drag ended), so the event is made afresh as it is sent.
struct MouseValues {
    QPointF local;
    QPointF scene;
    QPointF global;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    const QPointingDevice* device;

    static MouseValues of(const QMouseEvent& mouse)
    {
        return {mouse.position(), mouse.scenePosition(), mouse.globalPosition(), mouse.button(),
                mouse.buttons(), mouse.modifiers(), mouse.pointingDevice()};
    }
    std::unique_ptr<QMouseEvent> made(const QEvent& kept) const
    {
        auto event =
            std::make_unique<QMouseEvent>(kept.type(), local, scene, global, button, buttons, modifiers, device);
        event->setTimestamp(static_cast<const QInputEvent&>(kept).timestamp());
        return event;
    }
};

// The server's times are milliseconds that wrap around in 32 bits.
bool madeAfter(quint64 time, quint64 than) { return qint32(quint32(time) - quint32(than)) > 0; }

// A key the X server sent to a window the program has closed since is dropped by Qt before any
// filter sees it: the window with the focus when it was made went as a key before it answered a box,
// a progress window went as its work ended. Such a key goes to the window that has the focus now, or
// with a click's button down to the one under the pointer, where the click is; none there, it is
// dropped and not counted.
const QWindow* windowForKeyOfClosed(const xcb_key_press_event_t& key)
{
    if (const QWindow* focus = QGuiApplication::focusWindow(); focus && focus->handle())
        return focus;
    if (buttonsInState(key.state) == Qt::NoButton)
        return nullptr;
    const QPointF pointer = QPointF(key.root_x, key.root_y) / qGuiApp->devicePixelRatio();
    const QWindow* under = QGuiApplication::topLevelAt(pointer.toPoint());
    return under && under->handle() ? under : nullptr;
}

// Every key the program reads from the X server, whether the keyboard, an input method or another
// program's synthetic event sent it, counted once as read, before any filter of Qt's (aimed at a
// window still there first), against the keys that reached a window; for each mouse event read, the
// keys read before it. The difference is what Qt's bridge still holds, asking a listening reader's
// registry.
class KeysWithReader : public QAbstractNativeEventFilter {
public:
    KeysWithReader()
    {
        xcb_connection_t* connection = xcbConnection();
        if (!connection)
            return;
        constexpr char Name[] = "XInputExtension"; // Qt takes the mouse's events from it
        const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
            xcb_query_extension_reply(connection, xcb_query_extension(connection, sizeof Name - 1, Name), nullptr),
            &std::free);
        if (reply && reply->present)
            m_inputOpcode = reply->major_opcode;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & 0x7f;
        if (kind == XCB_KEY_PRESS || kind == XCB_KEY_RELEASE) {
            auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
            if (!windowWithXid(key->event)) {
                const QWindow* window = windowForKeyOfClosed(*key);
                if (!window)
                    return false;
                key->event = xcb_window_t(window->winId());
            }
            ++m_given;
            m_unreached.push_back({ServerKey::of(*key), key->event, m_clock.elapsed()});
            if (m_unreached.size() > KeysKept)
                m_unreached.pop_front();
        } else if (const std::optional<quint32> time = mouseTime(event)) {
            m_mouseMade.push_back({*time, m_given});
            if (m_mouseMade.size() > MouseEventsKept)
                m_mouseMade.pop_front();
        }
        return false;
    }

    // A key reached a window: it and the keys read before it that never will (a shortcut or a
    // reader took them) are off the list. The copies Qt's bridge hands on keep the key's code.
    void keySeen(const QKeyEvent& key)
    {
        ++m_seen;
        if (key.nativeScanCode() == 0)
            return;
        const auto it = std::find_if(m_unreached.begin(), m_unreached.end(),
                                     [&key](const Unreached& read) { return read.key.is(key); });
        if (it != m_unreached.end())
            m_unreached.erase(m_unreached.begin(), it + 1);
    }

    // Qt asks the focus whether it takes a key as the server gives it, before its shortcuts.
    void overrideAsked(const QKeyEvent& key) { m_overrideAsked = ServerKey::of(key); }

    // A shortcut took the key last asked about: no window will be given it.
    void shortcutTook()
    {
        const ServerKey asked = std::exchange(m_overrideAsked, {});
        const auto it = std::find_if(m_unreached.rbegin(), m_unreached.rend(), [&asked](const Unreached& read) {
            return read.key.press && read.key.code == asked.code && read.key.time == asked.time;
        });
        if (asked.code != 0 && it != m_unreached.rend())
            m_unreached.erase(std::next(it).base());
    }

    // The keys read for the window, lately, that no window has been given: Qt's bridge or an input
    // method held them for it, and drops them with it. A key read longer ago was kept by a reader,
    // or has gone where no one waits for it.
    std::vector<ServerKey> takeUnreachedFor(xcb_window_t window)
    {
        std::vector<ServerKey> taken;
        const qint64 since = m_clock.elapsed() - KeyHeldBound;
        for (auto it = m_unreached.begin(); it != m_unreached.end();) {
            if (it->window == window && it->readAt >= since && !isModifier(it->key.code)) {
                taken.push_back(it->key);
                it = m_unreached.erase(it);
            } else {
                ++it;
            }
        }
        return taken;
    }

    // The keys read before the mouse event made at time; a mouse event the server did not send
    // (a test's) comes after every key.
    unsigned keysBefore(quint64 time)
    {
        while (!m_mouseMade.empty() && madeAfter(time, m_mouseMade.front().time))
            m_mouseMade.pop_front(); // events Qt dropped or merged
        if (!m_mouseMade.empty() && quint32(time) == m_mouseMade.front().time)
            return m_mouseMade.front().keysBefore;
        return m_given;
    }
    bool anyHeldOf(unsigned keys) const { return qint32(keys - m_seen) > 0; }
    bool seenPast(unsigned keys) const { return qint32(m_seen - keys) > 0; }
    // Every key up to that count has been handed on or kept by a reader for good.
    void handedOn(unsigned keys)
    {
        if (anyHeldOf(keys))
            m_seen = keys;
    }
    unsigned given() const { return m_given; }

private:
    // The time of a mouse press, release or move, the core protocol's or the input extension's.
    std::optional<quint32> mouseTime(const xcb_generic_event_t* event) const
    {
        const uint8_t kind = event->response_type & 0x7f;
        if (kind == XCB_BUTTON_PRESS || kind == XCB_BUTTON_RELEASE || kind == XCB_MOTION_NOTIFY)
            return reinterpret_cast<const xcb_button_press_event_t*>(event)->time;
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        // the extension's ButtonPress, ButtonRelease and Motion, their time after the device
        if (kind != XCB_GE_GENERIC || !m_inputOpcode || generic->extension != m_inputOpcode
            || generic->event_type < 4 || generic->event_type > 6)
            return std::nullopt;
        quint32 time = 0;
        std::memcpy(&time, reinterpret_cast<const char*>(event) + 12, sizeof time);
        return time;
    }

    // A modifier's own key, by the server's table: the keys after it carry it in their state.
    bool isModifier(xcb_keycode_t code)
    {
        if (!m_modifiersRead) {
            m_modifiersRead = true;
            m_modifierCodes = modifierCodes();
        }
        return std::find(m_modifierCodes.begin(), m_modifierCodes.end(), code) != m_modifierCodes.end();
    }

    static std::vector<xcb_keycode_t> modifierCodes()
    {
        xcb_connection_t* connection = xcbConnection();
        if (!connection)
            return {};
        const std::unique_ptr<xcb_get_modifier_mapping_reply_t, decltype(&std::free)> reply(
            xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr), &std::free);
        if (!reply)
            return {};
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply.get());
        return {codes, codes + xcb_get_modifier_mapping_keycodes_length(reply.get())};
    }

    struct MouseMade {
        quint32 time;
        unsigned keysBefore;
    };
    struct Unreached {
        ServerKey key;
        xcb_window_t window;
        qint64 readAt;
    };
    static constexpr std::size_t MouseEventsKept = 256;
    static constexpr std::size_t KeysKept = 256;
    // ms: the bridge hands on each key within its own tenth of a second; a busy machine, later
    static constexpr qint64 KeyHeldBound = 2000;
    std::deque<Unreached> m_unreached;
    ServerKey m_overrideAsked{};
    QElapsedTimer m_clock = startedClock();
    std::vector<xcb_keycode_t> m_modifierCodes;
    bool m_modifiersRead = false;
    std::deque<MouseMade> m_mouseMade;
    unsigned m_given = 0;
    unsigned m_seen = 0;
    uint8_t m_inputOpcode = 0;

    static QElapsedTimer startedClock()
    {
        QElapsedTimer clock;
        clock.start();
        return clock;
    }
};

class KeysAfterClicks : public QObject {
public:
    KeysAfterClicks(QObject* parent, ClickServer server) : QObject(parent), m_server(std::move(server))
    {
        m_check.setInterval(ButtonCheckInterval);
        connect(&m_check, &QTimer::timeout, this, &KeysAfterClicks::checkButtons);
        m_keyboardWindowBound.setSingleShot(true);
        m_keyboardWindowBound.setInterval(KeyboardWindowBound);
        connect(&m_keyboardWindowBound, &QTimer::timeout, this, &KeysAfterClicks::sendOnWhenActive);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &KeysAfterClicks::sendOnWhenActive,
                Qt::QueuedConnection);
    }
    ~KeysAfterClicks() override { runWhenNoneWaits(); }

    QAbstractNativeEventFilter* keysWithReader() { return &m_keys; }

    void afterKeysWaiting(std::function<void()> then)
    {
        if (noneWaits())
            then();
        else
            m_whenNoneWaits.push_back(std::move(then));
    }

protected:
    // Input reaches a window first, which passes a key on to its focused control.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut) {
            m_keys.shortcutTook();
            return false;
        }
        if (!watched->isWindowType() || event == m_sending)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            m_keys.keySeen(*static_cast<QKeyEvent*>(event));
            return sentOnFromClosedWindow(static_cast<QWindow*>(watched), *static_cast<QKeyEvent*>(event))
                || waits(*static_cast<QKeyEvent*>(event));
        case QEvent::ShortcutOverride:
            m_keys.overrideAsked(*static_cast<QKeyEvent*>(event));
            return false;
        case QEvent::PlatformSurface:
            if (static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType()
                == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
                keysHeldForGoneWindow(static_cast<QWindow*>(watched));
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return heldForReader(static_cast<QWindow*>(watched), *static_cast<QMouseEvent*>(event))
                || mouseWaits(static_cast<QWindow*>(watched), *static_cast<QMouseEvent*>(event));
        default:
            return false;
        }
    }

private:
    enum class Stage {
        ReaderKeys,    // a mouse event after keys a listening reader's registry may hold: waits for its answer
        ClickOnItsWay, // a button was down when the key was sent, and the server has it down still
        Fenced,        // the server had the buttons up: waits for the events it sent before
        Released       // every click before it has been handled: goes once the input before it has
    };
    struct Waiting {
        std::unique_ptr<QInputEvent> event;
        Stage stage = Stage::ClickOnItsWay;
        // A key: the window of the last click before it; none, the one with the focus then. A
        // mouse event: its own.
        QPointer<QWindow> window;
        unsigned keysBefore = 0; // a mouse event's: the keys read before it
        std::optional<MouseValues> mouse = std::nullopt; // a mouse event's, to be made afresh
        bool isKey() const { return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease; }
    };

    // A mouse event after keys a listening reader's registry may still hold waits for the registry's
    // answer, and the mouse's events after it with it: the keys it hands on meanwhile go first.
    bool heldForReader(QWindow* window, const QMouseEvent& mouse)
    {
        const unsigned keysBefore = m_keys.keysBefore(mouse.timestamp());
        if (!anyAt(Stage::ReaderKeys) && (!m_keys.anyHeldOf(keysBefore) || !askReader()))
            return false;
        m_waiting.push_back({std::unique_ptr<QInputEvent>(mouse.clone()), Stage::ReaderKeys, window, keysBefore,
                             MouseValues::of(mouse)});
        if (mouse.type() == QEvent::MouseButtonPress || mouse.type() == QEvent::MouseButtonDblClick)
            m_clickWindow = window; // the click the keys after it follow
        return true;
    }

    // Asks the registry for the keys given so far; false where none holds keys (no reader's bus).
    bool askReader()
    {
        const unsigned asked = m_keys.given();
        // posted at the answer, so after the keys the registry handed on before it
        const auto answered = [self = QPointer<KeysAfterClicks>(this), asked] {
            if (KeysAfterClicks* filter = self) {
                const auto run = [filter, asked] { filter->readerAnswered(asked); };
                QMetaObject::invokeMethod(filter, run, Qt::QueuedConnection);
            }
        };
        if (m_server.readerAnswers && m_server.readerAnswers(answered))
            return true;
        m_keys.handedOn(asked); // no reader's bridge holds keys
        return false;
    }

    // The keys asked before have been handled: the mouse's events that waited for them go, once
    // what the keys posted has run, before any key handed on after.
    void readerAnswered(unsigned asked)
    {
        m_keys.handedOn(asked);
        for (Waiting& waiting : m_waiting) {
            if (waiting.stage == Stage::ReaderKeys && !m_keys.anyHeldOf(waiting.keysBefore))
                waiting.stage = Stage::Released;
        }
        if (anyAt(Stage::ReaderKeys) && !askReader()) {
            readerAnswered(m_keys.given());
            return;
        }
        deliverAfterDrain();
    }

    // A mouse event the server sent after keys that still wait (a click made after them, which the
    // window manager held as long as the clicks before them) acts once those keys have gone.
    bool mouseWaits(QWindow* window, const QMouseEvent& mouse)
    {
        if (m_waiting.empty())
            return false;
        const bool press = mouse.type() == QEvent::MouseButtonPress || mouse.type() == QEvent::MouseButtonDblClick;
        if (press && releaseSentBefore(mouse.timestamp()))
            deliverAfterDrain();
        const bool behind = std::any_of(m_waiting.begin(), m_waiting.end(), [](const Waiting& w) {
            return w.stage == Stage::Released;
        });
        if (behind) {
            const auto firstHeld = std::find_if(m_waiting.begin(), m_waiting.end(),
                                                [](const Waiting& w) { return w.stage != Stage::Released; });
            m_waiting.insert(firstHeld, {std::unique_ptr<QInputEvent>(mouse.clone()), Stage::Released, window, 0,
                                         MouseValues::of(mouse)});
        }
        if (press)
            m_clickWindow = window; // the click the keys after it follow
        if (mouse.type() == QEvent::MouseButtonRelease)
            checkButtons(); // unless one sent after it is still held
        return behind;
    }

    // The keys sent before a click made at time go to the window of the click before it, which the
    // program has been given: the server sends the clicks in the order made. Whether any went.
    bool releaseSentBefore(quint64 time)
    {
        bool any = false;
        for (Waiting& waiting : m_waiting) {
            if (waiting.stage != Stage::Released && madeAfter(time, waiting.event->timestamp())) {
                waiting.stage = Stage::Released;
                waiting.window = m_clickWindow;
                any = true;
            }
        }
        return any;
    }

    bool waits(const QKeyEvent& key)
    {
        const bool clickFirst = clickOnItsWay(key);
        // a key the bridge hands on that was read before the mouse's events that wait for it goes
        // ahead of them; one read after them (given to the program now, or by the bridge past its own
        // bound, before the registry's answer) goes behind
        auto before = std::find_if(m_waiting.begin(), m_waiting.end(),
                                   [](const Waiting& w) { return w.stage == Stage::ReaderKeys; });
        if (key.spontaneous() || (before != m_waiting.end() && m_keys.seenPast(before->keysBefore)))
            before = m_waiting.end();
        if (before == m_waiting.begin()) {
            if (!clickFirst)
                return false;
            m_clickWindow.clear();
        }
        if (!clickFirst) {
            // Sent once the server had let every button go, so after the release of every click
            // before it, which the program has handled by now: what they posted runs first.
            release(Stage::Fenced);
            release(Stage::ClickOnItsWay);
            deliverAfterDrain();
        }
        m_waiting.insert(before, {std::unique_ptr<QInputEvent>(key.clone()),
                                  clickFirst ? Stage::ClickOnItsWay : Stage::Released, m_clickWindow});
        if (clickFirst && !m_check.isActive() && !m_fencing)
            m_check.start();
        return true;
    }

    // The keys at from go to the window of the last click handled.
    void release(Stage from)
    {
        for (Waiting& waiting : m_waiting) {
            if (waiting.stage == from) {
                waiting.stage = Stage::Released;
                waiting.window = m_clickWindow;
            }
        }
    }

    bool anyAt(Stage stage) const
    {
        return std::any_of(m_waiting.begin(), m_waiting.end(), [stage](const Waiting& w) { return w.stage == stage; });
    }

    // With the buttons up, the keys waiting now go once the server's events before this moment, and
    // what they posted, have been handled; a key sent with a button down after it waits for the next.
    void checkButtons()
    {
        if (!anyAt(Stage::ClickOnItsWay)) {
            m_check.stop();
            return;
        }
        if (m_fencing || m_server.buttonDown())
            return;
        m_check.stop();
        for (Waiting& waiting : m_waiting) {
            if (waiting.stage == Stage::ClickOnItsWay)
                waiting.stage = Stage::Fenced;
        }
        m_fencing = true;
        const QPointer<KeysAfterClicks> self(this);
        const auto fenced = [self] {
            if (self)
                self->fenceDrained();
        };
        if (!m_server.afterQueuedInput || !m_server.afterQueuedInput(fenced))
            afterPostedRounds(InputDrainRounds, fenced);
    }

    void fenceDrained()
    {
        m_fencing = false;
        release(Stage::Fenced);
        deliver();
        if (anyAt(Stage::ClickOnItsWay))
            m_check.start();
    }

    // Once the click is handled: the focus it gave is where the keys go.
    void deliverLater() { QMetaObject::invokeMethod(this, &KeysAfterClicks::deliver, Qt::QueuedConnection); }

    // Once what the clicks posted has run too (a focus the window moves on after a click).
    void deliverAfterDrain()
    {
        afterPostedRounds(InputDrainRounds, [self = QPointer<KeysAfterClicks>(this)] {
            if (self)
                self->deliver();
        });
    }

    void deliver()
    {
        while (!m_waiting.empty() && m_waiting.front().stage == Stage::Released) {
            if (m_waiting.front().isKey() && m_clickSent) {
                drainClickSent();
                return;
            }
            const Waiting next = std::move(m_waiting.front());
            m_waiting.pop_front();
            // A key or a click that opens a box runs the box's own loop: the input after it goes on
            // in there.
            if (!m_waiting.empty())
                deliverLater();
            QWindow* window = next.isKey() ? keyWindow(next) : next.window.data();
            if (!window)
                continue;
            m_clickSent = !next.isKey();
            const std::unique_ptr<QInputEvent> made = next.mouse ? next.mouse->made(*next.event) : nullptr;
            QInputEvent* event = made ? made.get() : next.event.get();
            const QScopedValueRollback<QEvent*> sending(m_sending, event);
            QCoreApplication::sendEvent(window, event);
        }
        if (m_waiting.empty()) {
            m_clickSent = false;
            if (noneWaits())
                runWhenNoneWaits();
        }
    }

    static QWindow* keyWindow(const Waiting& key)
    {
        // A box the click or a key before opened has the keyboard.
        if (QWindow* modal = QGuiApplication::modalWindow(); modal && modal->isVisible())
            return modal;
        return key.window ? key.window.data() : QGuiApplication::focusWindow();
    }

    // Keys read in one moment are all sent to the window that had the focus then: a key for a window
    // a key before it closed (a box its Return answered) goes to the window that has the keyboard
    // now, once it is active (an access key acts only in the active window), or past
    // KeyboardWindowBound all the same. It is given back to the X server for that window and comes
    // back through Qt's own way in, each once and in their order; the keys' waits go on until then.
    // A modifier's own key is left: the keys after it carry it in their state.
    bool sentOnFromClosedWindow(const QWindow* window, const QKeyEvent& key)
    {
        if (window->isVisible() || isModifierKey(key.key()) || !xcbConnection())
            return false;
        if (!takesKeysOnward(*window))
            return false;
        const QWindow* now = keyWindow({});
        if (!now || now == window)
            return false;
        sendOn({ServerKey::of(key)});
        return true;
    }

    // A key for a pop-up that closed meant the pop-up (the Escape for a list already gone): it is
    // dropped, as Qt drops it, and never reaches the window under it.
    static bool takesKeysOnward(const QWindow& window)
    {
        return window.type() == Qt::Window || window.type() == Qt::Dialog;
    }

    // Keys Qt's bridge (or an input method) still held for a window that goes: it would drop them
    // with the window, the access key typed with the Return that closed a box. Once the window has
    // gone they are sent on as keys read for a closed window.
    void keysHeldForGoneWindow(QWindow* window)
    {
        if (!window->handle() || !xcbConnection() || !takesKeysOnward(*window))
            return;
        const xcb_window_t xid = xcb_window_t(window->winId());
        const QPointer<QWindow> going(window);
        QMetaObject::invokeMethod(
            this,
            [this, xid, going] {
                if (!going) // still there, it is given the keys itself
                    sendOn(m_keys.takeUnreachedFor(xid));
            },
            Qt::QueuedConnection);
    }

    void sendOn(const std::vector<ServerKey>& keys)
    {
        if (keys.empty())
            return;
        if (m_sentOn.empty())
            m_keyboardWindowBound.start();
        m_sentOn.insert(m_sentOn.end(), keys.begin(), keys.end());
        sendOnWhenActive();
    }

    void sendOnWhenActive()
    {
        if (m_sentOn.empty())
            return;
        const QWindow* now = keyWindow({});
        if (now != QGuiApplication::focusWindow() && m_keyboardWindowBound.isActive())
            return;
        m_keyboardWindowBound.stop();
        for (const ServerKey& key : m_sentOn) {
            if (now)
                sendKeyTo(key, *now);
        }
        m_sentOn.clear();
        // back once the server has given them to the program again
        ++m_sentOnTheirWay;
        const auto backAgain = [self = QPointer<KeysAfterClicks>(this)] {
            if (!self)
                return;
            --self->m_sentOnTheirWay;
            if (self->noneWaits())
                self->runWhenNoneWaits();
        };
        if (!m_server.afterQueuedInput || !m_server.afterQueuedInput(backAgain))
            backAgain();
    }

    bool noneWaits() const { return m_waiting.empty() && m_sentOn.empty() && m_sentOnTheirWay == 0; }

    // A key after a click that waited goes once what the click posted has run (a box's select-all).
    void drainClickSent()
    {
        if (m_draining)
            return;
        m_draining = true;
        afterPostedRounds(InputDrainRounds, [self = QPointer<KeysAfterClicks>(this)] {
            if (!self)
                return;
            self->m_draining = false;
            self->m_clickSent = false;
            self->deliver();
        });
    }

    void runWhenNoneWaits()
    {
        std::vector<std::function<void()>> waiting;
        waiting.swap(m_whenNoneWaits);
        for (const auto& then : waiting)
            then();
    }

    ClickServer m_server;
    std::deque<Waiting> m_waiting;
    std::vector<std::function<void()>> m_whenNoneWaits;
    QPointer<QWindow> m_clickWindow;
    QEvent* m_sending = nullptr;
    QTimer m_check;
    bool m_fencing = false;
    bool m_clickSent = false; // the last input sent was a mouse event that waited
    bool m_draining = false;
    KeysWithReader m_keys;
    std::vector<ServerKey> m_sentOn; // keys for a closed window, until the next is active
    int m_sentOnTheirWay = 0; // rounds of such keys given back to the X server, not yet read again
    QTimer m_keyboardWindowBound;
};

// The filter installed last, which the waits of the input sync ask.
QPointer<KeysAfterClicks>& installed()
{
    static QPointer<KeysAfterClicks> filter;
    return filter;
}

} // namespace

ClickServer xClickServer() { return {serverButtonDown, afterQueuedInput, whenReaderBusAnswers}; }

QObject* keepKeysAfterClicks(QApplication& app, ClickServer server)
{
    auto* filter = new KeysAfterClicks(&app, std::move(server));
    app.installEventFilter(filter);
    app.installNativeEventFilter(filter->keysWithReader());
    installed() = filter;
    return filter;
}

void afterKeysWaiting(std::function<void()> then)
{
    if (KeysAfterClicks* filter = installed())
        filter->afterKeysWaiting(std::move(then));
    else
        then();
}

} // namespace platform
