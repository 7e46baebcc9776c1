#include "platform/input/InputFence.h"

#include "platform/XcbAtom.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QTimer>

#include <deque>

namespace platform {
namespace {

constexpr char FenceProperty[] = "_TRIMLOG_INPUT_FENCE";

// An unmapped window of the program's own whose property changes come back in its event stream.
class Fence : public QAbstractNativeEventFilter {
public:
    static Fence* instance()
    {
        static Fence* fence = make();
        return fence;
    }

    void pass(std::function<void()> drained)
    {
        ++m_changes;
        const xcb_void_cookie_t change = xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, m_atom,
                                                             XCB_ATOM_CARDINAL, 32, 1, &m_changes);
        m_waiting.push_back({change.sequence, std::move(drained)});
        xcb_flush(m_connection);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const auto* change = propertyChangeOf(type, message);
        if (!change || change->window != m_window || change->atom != m_atom)
            return false;
        // The server made the notify as it ran the change whose number it carries, so every change up
        // to it has come back behind the input before it: a notify taken by someone else on the way
        // delays its pass to the next one, never pairs it with another's.
        const uint32_t answered = reinterpret_cast<const xcb_generic_event_t*>(change)->full_sequence;
        while (!m_waiting.empty() && int32_t(m_waiting.front().change - answered) <= 0) {
            std::function<void()> drained = std::move(m_waiting.front().drained);
            m_waiting.pop_front();
            afterPostedRounds(InputDrainRounds, std::move(drained));
        }
        return true;
    }

private:
    Fence(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t atom)
        : m_connection(connection), m_window(window), m_atom(atom)
    {
    }

    static Fence* make()
    {
        xcb_connection_t* connection = xcbConnection();
        const xcb_screen_t* screen = connection ? xcb_setup_roots_iterator(xcb_get_setup(connection)).data : nullptr;
        const xcb_atom_t atom = screen ? internXcbAtom(connection, FenceProperty) : xcb_atom_t(XCB_ATOM_NONE);
        if (atom == XCB_ATOM_NONE || !QCoreApplication::instance())
            return nullptr;
        const xcb_window_t window = xcb_generate_id(connection);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        auto* fence = new Fence(connection, window, atom);
        // never removed: the program's connection lasts as long as the program
        QCoreApplication::instance()->installNativeEventFilter(fence);
        return fence;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_window;
    xcb_atom_t m_atom;
    struct Pass {
        uint32_t change; // the number of the request that made it
        std::function<void()> drained;
    };
    uint32_t m_changes = 0;
    std::deque<Pass> m_waiting;
};

} // namespace

void afterPostedRounds(int rounds, std::function<void()> then)
{
    if (rounds <= 0) {
        then();
        return;
    }
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [rounds, then = std::move(then)]() mutable { afterPostedRounds(rounds - 1, std::move(then)); });
}

bool afterQueuedInput(std::function<void()> drained)
{
    Fence* fence = Fence::instance();
    if (!fence)
        return false;
    fence->pass(std::move(drained));
    return true;
}

} // namespace platform
