#pragma once

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

// The X server's number for a property name, made when missing (XCB_ATOM_NONE when asking fails).
inline xcb_atom_t internXcbAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The property change a native event filter was given, or null for any other event.
inline const xcb_property_notify_event_t* propertyChangeOf(const QByteArray& type, void* message)
{
    if (type != "xcb_generic_event_t")
        return nullptr;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return nullptr;
    return static_cast<const xcb_property_notify_event_t*>(message);
}

// The program's connection to the X server, or null off X11.
inline xcb_connection_t* xcbConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Hands the X server every request the program has made so far (off X11, nothing).
inline void sendPendingRequests()
{
    if (xcb_connection_t* connection = xcbConnection())
        xcb_flush(connection);
}

// The window of ours that the X server knows by that id, or null.
inline QWindow* windowWithXid(xcb_window_t id)
{
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle() && window->winId() == WId(id))
            return window;
    }
    return nullptr;
}

} // namespace platform
