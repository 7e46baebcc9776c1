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
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (watching || !x11 || !x11->connection())
        return;
    const xcb_atom_t extents = internXcbAtom(x11->connection(), "_NET_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE)
        return;
    watching = true;
    qApp->installNativeEventFilter(new FrameReports(extents));
}

} // namespace platform
