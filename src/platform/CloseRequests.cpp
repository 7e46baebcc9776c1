#include "platform/CloseRequests.h"

#include "platform/XcbAtom.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace platform {
namespace {

// The window of ours that the X server knows by that id.
QWindow* windowOf(xcb_window_t id)
{
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle() && window->winId() == WId(id))
            return window;
    }
    return nullptr;
}

// The modal window that keeps Qt from handing the window its close, or null.
QWindow* blockerOf(QWindow* window)
{
    QWindow* modal = QGuiApplication::modalWindow();
    if (!modal || modal == window || modal->isAncestorOf(window, QWindow::IncludeTransients))
        return nullptr;
    // a window-modal one blocks only the windows it stands over
    if (modal->modality() == Qt::WindowModal && !window->isAncestorOf(modal, QWindow::IncludeTransients))
        return nullptr;
    return modal;
}

void answer(QWindow* window, QWindow* blocker)
{
    if (blocker->isVisible()) {
        blocker->raise();
        blocker->requestActivate();
        QApplication::beep();
        return;
    }
    // A modal window that is no longer shown stands in no one's way: the close is the window's own.
    QTimer::singleShot(0, window, [guarded = QPointer<QWindow>(window)] {
        if (guarded)
            guarded->close();
    });
}

class CloseRequests : public QAbstractNativeEventFilter {
public:
    CloseRequests(xcb_atom_t protocols, xcb_atom_t deleteWindow) : m_protocols(protocols), m_deleteWindow(deleteWindow)
    {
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
        if (QWindow* window = windowOf(request->window)) {
            if (QWindow* blocker = blockerOf(window))
                answer(window, blocker);
        }
        return false; // Qt goes on as ever: it closes the window, or passes over the request
    }

private:
    xcb_atom_t m_protocols;
    xcb_atom_t m_deleteWindow;
};

} // namespace

void answerBlockedCloses(QApplication& app)
{
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    const xcb_atom_t protocols = internXcbAtom(x11->connection(), "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = internXcbAtom(x11->connection(), "WM_DELETE_WINDOW");
    if (protocols == XCB_ATOM_NONE || deleteWindow == XCB_ATOM_NONE)
        return;
    app.installNativeEventFilter(new CloseRequests(protocols, deleteWindow));
}

} // namespace platform
