#include "support/TextFit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace tests {
namespace {

// Qt's line edit keeps this many pixels free inside each side of its text area.
constexpr int LineEditSideMargin = 2;

} // namespace

bool lineEditShowsWhole(const QLineEdit& box, const QString& text)
{
    const QMargins margins = box.textMargins();
    int room = box.contentsRect().width() - margins.left() - margins.right() - 2 * LineEditSideMargin;
    if (box.hasFrame())
        room -= 2 * box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box);
    return box.fontMetrics().horizontalAdvance(text) <= room;
}

bool wrappedLabelShowsWhole(const QLabel& label)
{
    const int margin = label.margin();
    const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    const QRect needed = label.fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000),
                                                          Qt::TextWordWrap | Qt::TextShowMnemonic, label.text());
    return needed.height() <= room.height() && needed.width() <= room.width();
}

} // namespace tests
