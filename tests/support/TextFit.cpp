#include "support/TextFit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

#include <cmath>

namespace tests {
namespace {

// Flags as labels draw their captions: "&" marks the access key and is not shown.
constexpr int CaptionFlags = Qt::TextShowMnemonic;

bool exceeds(QSize needed, QSize has) { return needed.width() > has.width() || needed.height() > has.height(); }

} // namespace

QRect lineEditTextRoom(const QLineEdit& box)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QMargins margins = box.textMargins();
    return box.style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, &box)
        .adjusted(margins.left() + 2, margins.top(), -margins.right() - 2, -margins.bottom());
}

QRect labelTextRoom(const QLabel& label)
{
    const int margin = label.margin();
    const int indent = std::max(label.indent(), 0);
    return label.contentsRect().adjusted(margin + indent, margin, -margin, -margin);
}

QSize labelTextNeeded(const QLabel& label, const QRect& room)
{
    const bool rich = label.textFormat() == Qt::RichText
                      || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label.font());
        document.setDocumentMargin(0);
        document.setHtml(label.text());
        if (label.wordWrap())
            document.setTextWidth(room.width());
        return QSize(int(std::ceil(label.wordWrap() ? room.width() : document.idealWidth())),
                     int(std::ceil(document.size().height())));
    }
    const QFontMetrics metrics(label.font());
    if (label.wordWrap()) {
        const QRect bounds =
            metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap | CaptionFlags, label.text());
        return QSize(room.width(), bounds.height());
    }
    return metrics.size(label.buddy() ? CaptionFlags : 0, label.text());
}

bool lineEditShowsWhole(const QLineEdit& box, const QString& text)
{
    return box.fontMetrics().horizontalAdvance(text) <= lineEditTextRoom(box).width();
}

bool wrappedLabelShowsWhole(const QLabel& label)
{
    const QRect room = labelTextRoom(label);
    return !exceeds(labelTextNeeded(label, room), room.size());
}

} // namespace tests
