#include "platform/RequestLog.h"

#include "platform/CloseRequests.h"
#include "platform/XcbAtom.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <memory>

#include <unistd.h>

namespace platform {
namespace {

constexpr char LogVariable[] = "TRIMLOG_REQUEST_LOG";

QFile*& logFile()
{
    static QFile* file = nullptr;
    return file;
}

// Each line reaches the file at once: the record must outlive a program that is killed.
void writeLine(const QString& line)
{
    QFile* file = logFile();
    if (!file)
        return;
    const double now = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    file->write(QByteArray::number(now, 'f', 3) + ' ' + line.toUtf8() + '\n');
    file->flush();
}

QString hex(quint64 id) { return QStringLiteral("0x") + QString::number(id, 16); }

QString describe(const QWindow* window)
{
    if (!window)
        return QStringLiteral("none");
    const QString id = window->handle() ? hex(window->winId()) : QStringLiteral("(no native window)");
    return QStringLiteral("%1 %2 \"%3\"").arg(id, window->objectName(), window->title());
}

QString describe(const QWidget& widget)
{
    const QWindow* handle = widget.windowHandle();
    const QString id = handle && handle->handle() ? hex(handle->winId()) : QStringLiteral("(no native window)");
    return QStringLiteral("%1 %2 \"%3\"").arg(id, widget.objectName(), widget.windowTitle());
}

QString statesText(Qt::WindowStates states)
{
    QStringList names;
    if (states & Qt::WindowMinimized)
        names << QStringLiteral("minimised");
    if (states & Qt::WindowMaximized)
        names << QStringLiteral("maximised");
    if (states & Qt::WindowFullScreen)
        names << QStringLiteral("full screen");
    return names.isEmpty() ? QStringLiteral("normal") : names.join(QLatin1Char('+'));
}

// A state Qt was told by the window manager comes as a spontaneous event; the program's own
// setWindowState sends one that is not.
QString stateChangeText(const QWidget& widget, const QEvent& event)
{
    const auto& change = static_cast<const QWindowStateChangeEvent&>(event);
    return QStringLiteral("state %1 -> %2, %3")
        .arg(statesText(change.oldState()), statesText(widget.windowState()),
             event.spontaneous() ? QStringLiteral("from the window manager") : QStringLiteral("set by the program"));
}

QString surfaceText(const QEvent& event)
{
    return static_cast<const QPlatformSurfaceEvent&>(event).surfaceEventType()
                   == QPlatformSurfaceEvent::SurfaceCreated
               ? QStringLiteral("native window made")
               : QStringLiteral("native window about to go");
}

// What an event tells of one of the program's windows (a QWindow, or a top-level widget), or
// nothing for the events and objects the record leaves out.
QString eventText(const QObject& watched, const QEvent& event)
{
    const bool window = watched.isWindowType();
    const auto* widget = watched.isWidgetType() ? static_cast<const QWidget*>(&watched) : nullptr;
    if (widget && !widget->isWindow())
        widget = nullptr;
    switch (event.type()) {
    case QEvent::Close:
        if (!window && !widget)
            return {};
        return event.spontaneous() ? QStringLiteral("close event (spontaneous)") : QStringLiteral("close event");
    case QEvent::Show:
        return widget ? QStringLiteral("shown") : QString();
    case QEvent::Hide:
        return widget ? QStringLiteral("hidden") : QString();
    case QEvent::WindowStateChange:
        return widget ? stateChangeText(*widget, event) : QString();
    case QEvent::WindowBlocked:
        return window ? QStringLiteral("blocked by a modal window") : QString();
    case QEvent::WindowUnblocked:
        return window ? QStringLiteral("no longer blocked") : QString();
    case QEvent::PlatformSurface:
        return window ? surfaceText(event) : QString();
    default:
        return {};
    }
}

QString whom(const QObject& watched)
{
    return watched.isWindowType() ? QStringLiteral("window ") + describe(static_cast<const QWindow*>(&watched))
                                  : QStringLiteral("widget ") + describe(static_cast<const QWidget&>(watched));
}

class RequestLog : public QObject, public QAbstractNativeEventFilter {
public:
    explicit RequestLog(xcb_connection_t* connection)
        : m_connection(connection)
        , m_protocols(internXcbAtom(connection, "WM_PROTOCOLS"))
        , m_deleteWindow(internXcbAtom(connection, "WM_DELETE_WINDOW"))
        , m_netWmState(internXcbAtom(connection, "_NET_WM_STATE"))
        , m_wmState(internXcbAtom(connection, "WM_STATE"))
    {
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE)
            logClientMessage(*static_cast<const xcb_client_message_event_t*>(message));
        else if (const auto* change = propertyChangeOf(type, message))
            logStateProperty(*change);
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (const QString what = eventText(*watched, *event); !what.isEmpty())
            writeLine(QStringLiteral("qt %1: %2").arg(whom(*watched), what));
        return false;
    }

private:
    void logClientMessage(const xcb_client_message_event_t& message)
    {
        const QWindow* window = windowWithXid(message.window);
        const bool closeRequest = message.format == 32 && message.type == m_protocols
                                  && message.data.data32[0] == m_deleteWindow;
        writeLine(QStringLiteral("x %1 to %2: %3; modal window %4; blocked %5")
                      .arg(closeRequest ? QStringLiteral("close request (WM_DELETE_WINDOW)")
                                        : QStringLiteral("message ") + atomName(message.type),
                           hex(message.window), window ? describe(window) : QStringLiteral("no window of ours"),
                           describe(QGuiApplication::modalWindow()),
                           window && closesBlocked(*window) ? QStringLiteral("yes") : QStringLiteral("no")));
    }

    void logStateProperty(const xcb_property_notify_event_t& change)
    {
        if (change.atom != m_netWmState && change.atom != m_wmState)
            return;
        const QWindow* window = windowWithXid(change.window);
        writeLine(QStringLiteral("x %1 of %2 (%3): %4")
                      .arg(atomName(change.atom), hex(change.window),
                           window ? describe(window) : QStringLiteral("no window of ours"),
                           change.state == XCB_PROPERTY_DELETE ? QStringLiteral("deleted") : propertyText(change)));
    }

    // The property's atoms by name (_NET_WM_STATE), or its numbers (WM_STATE: 1 normal, 3 iconic).
    QString propertyText(const xcb_property_notify_event_t& change)
    {
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(m_connection, 0, change.window, change.atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(m_connection, cookie, nullptr), &std::free);
        if (!reply)
            return QStringLiteral("(unreadable)");
        const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / 4;
        QStringList items;
        for (int i = 0; i < count; ++i)
            items << (change.atom == m_netWmState ? atomName(values[i]) : QString::number(values[i]));
        return items.isEmpty() ? QStringLiteral("(empty)") : items.join(QLatin1Char(' '));
    }

    QString atomName(xcb_atom_t atom)
    {
        if (const auto known = m_names.constFind(atom); known != m_names.cend())
            return *known;
        const xcb_get_atom_name_cookie_t cookie = xcb_get_atom_name(m_connection, atom);
        const std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&std::free)> reply(
            xcb_get_atom_name_reply(m_connection, cookie, nullptr), &std::free);
        const QString name = reply ? QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                                                         xcb_get_atom_name_name_length(reply.get()))
                                   : QString::number(atom);
        m_names.insert(atom, name);
        return name;
    }

    xcb_connection_t* m_connection;
    xcb_atom_t m_protocols;
    xcb_atom_t m_deleteWindow;
    xcb_atom_t m_netWmState;
    xcb_atom_t m_wmState;
    QHash<xcb_atom_t, QString> m_names;
};

} // namespace

void logWindowRequests(QApplication& app)
{
    const QString path = qEnvironmentVariable(LogVariable);
    xcb_connection_t* connection = xcbConnection();
    if (path.isEmpty() || !connection)
        return;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    logFile() = file.release();
    auto* log = new RequestLog(connection);
    log->setParent(&app);
    app.installEventFilter(log);
    app.installNativeEventFilter(log);
    writeLine(QStringLiteral("recording window requests of process %1").arg(::getpid()));
}

void noteRequest(const QString& what) { writeLine(QStringLiteral("program: ") + what); }

} // namespace platform
