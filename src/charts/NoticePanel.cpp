#include "charts/NoticePanel.h"

#include <QPainter>
#include <QStyle>

namespace charts {

NoticePanel::NoticePanel(QWidget* parent) : QLabel(parent)
{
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
