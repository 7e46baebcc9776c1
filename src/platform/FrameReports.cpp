#include "platform/FrameReports.h"

#include "platform/XcbAtom.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QWidget>

namespace platform {
namespace {

class FrameReports : public QAbstractNativeEventFilter {
public:
    explicit FrameReports(xcb_atom_t extents) : m_extents(extents) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const auto* change = propertyChangeOf(type, message);
        if (!change || change->atom != m_extents)
            return false;
        if (QWidget* window = QWidget::find(WId(change->window)))
            QCoreApplication::postEvent(window, new QEvent(frameReportedType()));
        return false;
    }

private:
    xcb_atom_t m_extents;
};

} // namespace

QEvent::Type frameReportedType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void watchFrameReports()
{
    static bool watching = false;
    xcb_connection_t* connection = xcbConnection();
    if (watching || !connection)
        return;
    const xcb_atom_t extents = internXcbAtom(connection, "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE)
        return;
    watching = true;
    qApp->installNativeEventFilter(new FrameReports(extents));
}

} // namespace platform
