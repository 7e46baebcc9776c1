#include "charts/NoticePanel.h"

#include "platform/ReaderNames.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>

namespace charts {
namespace {

// Qt reads a label without a buddy as its text, access mark and all ("&Profiles"); the notice is
// read as it shows.
class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(NoticePanel* panel) : QAccessibleWidget(panel, QAccessible::StaticText) {}

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
            return platform::withoutAccessKeys(static_cast<const QLabel*>(widget())->text());
        return QAccessibleWidget::text(type);
    }
};

QAccessibleInterface* noticeFactory(const QString&, QObject* object)
{
    auto* panel = qobject_cast<NoticePanel*>(object);
    return panel ? new NoticeAccessible(panel) : nullptr;
}

} // namespace

NoticePanel::NoticePanel(QWidget* parent) : QLabel(parent)
{
    static const bool readAsShown = [] {
        QAccessible::installFactory(noticeFactory);
        return true;
    }();
    Q_UNUSED(readAsShown);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setMargin(4);
}

void NoticePanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, room, int(alignment()) | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(),
                          isEnabled(), text(), foregroundRole());
}

} // namespace charts
