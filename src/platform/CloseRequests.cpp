#include "platform/CloseRequests.h"

#include "platform/RequestLog.h"
#include "platform/XcbAtom.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace platform {
namespace {

// Qt tells a window each time a modal window starts or stops blocking it; the close requests are
// judged by what it told last, as Qt judges them.
constexpr char BlockedProperty[] = "closeRequestsBlocked";

// The modal window that stands in the window's way, shown, or null.
QWindow* shownBlocker(const QWindow* window)
{
    QWindow* modal = QGuiApplication::modalWindow();
    return modal && modal != window && modal->isVisible() ? modal : nullptr;
}

void answer(QWindow* window)
{
    if (QWindow* blocker = shownBlocker(window)) {
        noteRequest(QStringLiteral("a close blocked by \"%1\" brings it forward").arg(blocker->title()));
        blocker->raise();
        blocker->requestActivate();
        QApplication::beep();
        return;
    }
    // Counted as blocked by a modal window no longer shown, which stands in no one's way: the close
    // is the window's own. A close the program asks for itself passes Qt's check.
    noteRequest(QStringLiteral("a close blocked by no shown window closes \"%1\"").arg(window->title()));
    QTimer::singleShot(0, window, [guarded = QPointer<QWindow>(window)] {
        if (guarded)
            guarded->close();
    });
}

class CloseRequests : public QObject, public QAbstractNativeEventFilter {
public:
    CloseRequests(QObject* parent, xcb_atom_t protocols, xcb_atom_t deleteWindow)
        : QObject(parent), m_protocols(protocols), m_deleteWindow(deleteWindow)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::WindowBlocked || type == QEvent::WindowUnblocked) && watched->isWindowType())
            watched->setProperty(BlockedProperty, type == QEvent::WindowBlocked);
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* request = static_cast<const xcb_client_message_event_t*>(message);
        if (request->format != 32 || request->type != m_protocols || request->data.data32[0] != m_deleteWindow)
            return false;
        if (QWindow* window = windowWithXid(request->window); window && closesBlocked(*window))
            answer(window);
        return false; // Qt goes on as ever: it closes the window, or passes over the request
    }

private:
    xcb_atom_t m_protocols;
    xcb_atom_t m_deleteWindow;
};

} // namespace

bool closesBlocked(const QWindow& window) { return window.property(BlockedProperty).toBool(); }

void answerBlockedCloses(QApplication& app)
{
    xcb_connection_t* connection = xcbConnection();
    if (!connection)
        return;
    const xcb_atom_t protocols = internXcbAtom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = internXcbAtom(connection, "WM_DELETE_WINDOW");
    if (protocols == XCB_ATOM_NONE || deleteWindow == XCB_ATOM_NONE)
        return;
    auto* requests = new CloseRequests(&app, protocols, deleteWindow);
    app.installEventFilter(requests);
    app.installNativeEventFilter(requests);
}

} // namespace platform
