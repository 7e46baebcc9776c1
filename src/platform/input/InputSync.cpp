/*
 * Reports over a datagram socket how far the program has come with its input, using a property of
 * the root window as the question. installInputSync widens the event mask and installs the filter;
 * from then on each new property value is read at once, carried through three waits in turn
 * (posted rounds, keys behind clicks, keys on the reader's bus) and sent back by say().
 */
#include "platform/input/InputSync.h"

#include "platform/input/InputFence.h"
#include "platform/input/KeysAfterClicks.h"
#include "platform/input/ReaderBusKeys.h"
#include "platform/XcbAtom.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

namespace platform {
namespace {

constexpr char SocketVariable[] = "TRIMLOG_INPUT_SYNC";
constexpr char PropertyName[] = "_TRIMLOG_SYNC";

class InputSync : public QAbstractNativeEventFilter {
public:
    InputSync(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom, QByteArray socketPath)
        : m_connection(connection), m_root(root), m_atom(atom), m_path(std::move(socketPath))
    {
        m_socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        say("ready");
    }
    ~InputSync() override
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }

    // The value is read as the event arrives and travels with the waits, so a later change cannot
    // alter this answer. The waits hold a bare this, so the filter must outlive them. False leaves
    // the event to Qt as well.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const auto* change = propertyChangeOf(type, message);
        if (!change || change->window != m_root || change->atom != m_atom || change->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        // keys waiting for a held click are input sent before the change as well
        afterPostedRounds(InputDrainRounds, [this, token = value()] {
            afterKeysWaiting([this, token] { afterReaderBusKeys([this, token] { say(token); }); });
        });
        return false;
    }

private:
    QByteArray value() const
    {
        // The length counts 32-bit units, so at most 64 bytes are read and a longer value is cut.
        // The 0 after the connection keeps the property in place.
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(m_connection, 0, m_root, m_atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 16);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(m_connection, cookie, nullptr), &std::free);
        if (!reply)
            return {};
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    void say(const QByteArray& what) const
    {
        // A path must be shorter than sun_path, so that the zeroed address still ends it with a
        // null byte.
        if (m_socket < 0 || m_path.size() >= int(sizeof(sockaddr_un::sun_path)))
            return;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, m_path.constData(), size_t(m_path.size()));
        // For process 4242 the first line is "4242 ready". With MSG_DONTWAIT a full socket loses
        // the line and does not stall the event loop.
        const QByteArray line = QByteArray::number(qint64(::getpid())) + ' ' + what;
        ::sendto(m_socket, line.constData(), size_t(line.size()), MSG_DONTWAIT,
                 reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_atom;
    QByteArray m_path;
    int m_socket = -1;
};

// Adds the root window's property changes to what the program hears of it (Qt's own mask kept).
void listenToRootProperties(xcb_connection_t* connection, xcb_window_t root)
{
    // Setting the mask replaces all this connection selected on the root, so the present one is
    // read first: 0x20000 becomes 0x420000 with the property bit 0x400000 added.
    const xcb_get_window_attributes_cookie_t cookie = xcb_get_window_attributes(connection, root);
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
        xcb_get_window_attributes_reply(connection, cookie, nullptr), &std::free);
    const uint32_t mask = (reply ? reply->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
}

} // namespace

void installInputSync(QApplication& app)
{
    const QByteArray path = qgetenv(SocketVariable);
    xcb_connection_t* connection = xcbConnection();
    if (path.isEmpty() || !connection)
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t atom = internXcbAtom(connection, PropertyName);
    if (!screen || atom == XCB_ATOM_NONE)
        return;
    // Comes before the filter is made, because its constructor already says "ready", and changes
    // must have been asked for by then.
    listenToRootProperties(connection, screen->root);
    app.installNativeEventFilter(new InputSync(connection, screen->root, atom, path));
}

} // namespace platform
