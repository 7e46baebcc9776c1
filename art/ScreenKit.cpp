#include "art/ScreenKit.h"

#include "art/ArtStyle.h"

#include <QPainterPath>
#include <QPolygonF>

#include <utility>

namespace art::screens {

namespace st = art::style;

namespace {

const QColor FieldWhite(Qt::white);
const QColor GridLine(0xd5, 0xdd, 0xe4);
const QColor Highlight = st::Sky;

void outlined(QPainter& p, const QRectF& r, const QColor& fill, const QColor& line, double radius = 0)
{
    p.setPen(QPen(line, 1));
    p.setBrush(fill);
    if (radius > 0)
        p.drawRoundedRect(r, radius, radius);
    else
        p.drawRect(r);
}

void dropArrow(QPainter& p, const QRectF& r, const QColor& colour)
{
    const QPointF c = r.center();
    const double w = qMin(r.width(), r.height()) * 0.28;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({c + QPointF(-w, -w * 0.5), c + QPointF(w, -w * 0.5), c + QPointF(0, w * 0.6)}));
}

QStringList& cutTexts()
{
    static QStringList texts;
    return texts;
}

} // namespace

QColor face() { return st::Cloud; }

QColor border() { return st::Slate; }

QRectF window(QPainter& p, const QRectF& r, const QString& title, double titleHeight)
{
    outlined(p, r.adjusted(0.5, 0.5, -0.5, -0.5), face(), st::DeepTeal);
    const QRectF bar(r.left() + 1, r.top() + 1, r.width() - 2, titleHeight);
    p.fillRect(bar, st::Teal);
    text(p, bar.adjusted(4, 0, -titleHeight * 3, 0), title, int(titleHeight * 0.62), Qt::AlignLeft | Qt::AlignVCenter,
         Qt::white, true);
    // minimise and close boxes
    const double box = titleHeight * 0.55;
    const double y = bar.center().y() - box / 2;
    p.fillRect(QRectF(bar.right() - 2 * box - 6, y, box, box), st::Mint);
    p.fillRect(QRectF(bar.right() - box - 3, y, box, box), st::Coral);
    return QRectF(r.left() + 1, bar.bottom(), r.width() - 2, r.bottom() - bar.bottom() - 1);
}

void panel(QPainter& p, const QRectF& r, const QColor& fill) { outlined(p, r, fill, GridLine); }

QStringList takeCutTexts() { return std::exchange(cutTexts(), {}); }

void text(QPainter& p, const QRectF& r, const QString& s, int px, int flags, const QColor& colour, bool bold)
{
    p.setFont(st::font(qMax(px, 4), bold ? QFont::Bold : QFont::Normal));
    if (!(flags & Qt::TextWordWrap) && !s.contains(QLatin1Char('\n'))
        && QFontMetricsF(p.font()).horizontalAdvance(s) > r.width() + 0.5)
        cutTexts() << QStringLiteral("\"%1\" (%2 of %3 px)")
                          .arg(s)
                          .arg(QFontMetricsF(p.font()).horizontalAdvance(s), 0, 'f', 1)
                          .arg(r.width(), 0, 'f', 1);
    p.setPen(colour);
    p.drawText(r, flags, s);
}

void label(QPainter& p, const QRectF& r, const QString& s, int px) { text(p, r, s, px); }

void button(QPainter& p, const QRectF& r, const QString& caption, int px, bool highlighted)
{
    outlined(p, r, highlighted ? st::Mint : FieldWhite, highlighted ? st::Teal : border(), 2);
    text(p, r, caption, px, Qt::AlignCenter, st::Ink);
}

void field(QPainter& p, const QRectF& r, const QString& value, int px, int flags)
{
    outlined(p, r, FieldWhite, border());
    text(p, r.adjusted(3, 0, -2, 0), value, px, flags, Qt::black);
}

void combo(QPainter& p, const QRectF& r, const QString& value, int px)
{
    const double arrow = r.height();
    field(p, QRectF(r.left(), r.top(), r.width(), r.height()), value, px);
    const QRectF box(r.right() - arrow + 1, r.top() + 1, arrow - 1, r.height() - 1);
    p.fillRect(box, st::Mint);
    dropArrow(p, box, st::Ink);
}

void spinButtons(QPainter& p, const QRectF& r)
{
    const QRectF up(r.left(), r.top(), r.width(), r.height() / 2);
    const QRectF down(r.left(), r.center().y(), r.width(), r.height() / 2);
    outlined(p, up, st::Mint, border());
    outlined(p, down, st::Mint, border());
    p.setPen(Qt::NoPen);
    p.setBrush(st::Ink);
    const double w = r.width() * 0.25;
    p.drawPolygon(QPolygonF({up.center() + QPointF(-w, w * 0.5), up.center() + QPointF(w, w * 0.5),
                             up.center() + QPointF(0, -w * 0.6)}));
    dropArrow(p, down, st::Ink);
}

void checkBox(QPainter& p, const QRectF& box, bool checked)
{
    outlined(p, box, FieldWhite, border());
    if (!checked)
        return;
    p.setPen(QPen(st::LeafDark, qMax(1.2, box.width() / 6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(box.left() + box.width() * 0.2, box.top() + box.height() * 0.5),
                              QPointF(box.left() + box.width() * 0.42, box.top() + box.height() * 0.75),
                              QPointF(box.left() + box.width() * 0.82, box.top() + box.height() * 0.22)}));
}

void labelledCheck(QPainter& p, const QPointF& at, double side, bool checked, const QString& caption, int px)
{
    checkBox(p, QRectF(at, QSizeF(side, side)), checked);
    text(p, QRectF(at.x() + side + 3, at.y() - 2, 400, side + 4), caption, px);
}

void radio(QPainter& p, const QPointF& at, double side, bool on, const QString& caption, int px)
{
    const QRectF circle(at, QSizeF(side, side));
    p.setPen(QPen(border(), 1));
    p.setBrush(FieldWhite);
    p.drawEllipse(circle);
    if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(st::Teal);
        p.drawEllipse(circle.center(), side * 0.25, side * 0.25);
    }
    text(p, QRectF(at.x() + side + 3, at.y() - 2, 400, side + 4), caption, px);
}

QRectF tabs(QPainter& p, const QRectF& r, const QStringList& labels, int active, int px, double tabHeight)
{
    const QRectF page(r.left(), r.top() + tabHeight, r.width(), r.height() - tabHeight);
    outlined(p, page, face(), border());
    double x = r.left() + 2;
    p.setFont(st::font(px));
    for (int i = 0; i < labels.size(); ++i) {
        const double width = QFontMetricsF(p.font()).horizontalAdvance(labels.at(i)) + px * 1.6;
        const bool on = i == active;
        const QRectF tab(x, r.top() + (on ? 0 : 2), width, tabHeight - (on ? 0 : 2));
        outlined(p, tab, on ? face() : st::Mint, border(), 2);
        if (on)
            p.fillRect(QRectF(tab.left() + 1, page.top() - 1, tab.width() - 1, 2.5), face());
        text(p, tab, labels.at(i), px, Qt::AlignCenter, st::Ink, on);
        x += width + 1;
    }
    return page;
}

void grid(QPainter& p, const QRectF& r, const Grid& g)
{
    outlined(p, r, FieldWhite, border());
    double total = 0;
    for (double w : g.widths)
        total += w;
    QList<double> lefts;
    double x = r.left();
    for (double w : g.widths) {
        lefts << x;
        x += r.width() * w / total;
    }
    lefts << r.right();
    const QRectF header(r.left(), r.top(), r.width(), g.headerHeight);
    p.fillRect(header.adjusted(0.5, 0.5, 0, 0), st::Mint);
    for (int c = 0; c < g.headers.size() && c + 1 < lefts.size(); ++c)
        text(p, QRectF(lefts[c] + 2, header.top(), lefts[c + 1] - lefts[c] - 3, header.height()), g.headers.at(c),
             g.px, Qt::AlignLeft | Qt::AlignVCenter, st::Ink, true);
    double y = header.bottom();
    // only whole rows: a grid shows what fits
    for (int row = 0; row < g.rows.size() && y + g.rowHeight <= r.bottom() + 0.5; ++row) {
        const QRectF line(r.left() + 0.5, y, r.width() - 1, g.rowHeight);
        const bool selected = row == g.selectedRow;
        if (selected)
            p.fillRect(line, Highlight);
        for (int c = 0; c < g.rows.at(row).size() && c + 1 < lefts.size(); ++c) {
            const QRectF cell(lefts[c] + 2, y, lefts[c + 1] - lefts[c] - 3, line.height());
            const QString value = g.rows.at(row).at(c);
            if (g.tickColumn.contains(c)) {
                const double side = qMin(line.height() - 3, 9.0);
                checkBox(p, QRectF(cell.left() + 1, cell.center().y() - side / 2, side, side),
                         value == QLatin1String("1"));
                continue;
            }
            text(p, cell, value, g.px, Qt::AlignLeft | Qt::AlignVCenter, selected ? QColor(Qt::white) : QColor(Qt::black));
        }
        y += g.rowHeight;
        p.setPen(QPen(GridLine, 1));
        p.drawLine(QPointF(r.left() + 1, y), QPointF(r.right() - 1, y));
    }
    p.setPen(QPen(GridLine, 1));
    for (int c = 1; c + 1 < lefts.size(); ++c)
        p.drawLine(QPointF(lefts[c], r.top() + 1), QPointF(lefts[c], r.bottom() - 1));
    outlined(p, r, Qt::transparent, border());
}

void menu(QPainter& p, const QRectF& r, const Menu& m)
{
    const double barHeight = m.px * 1.8;
    p.fillRect(QRectF(r.left(), r.top(), r.width(), barHeight), face());
    p.setFont(st::font(m.px));
    const QFontMetricsF metrics(p.font());
    double x = r.left() + 4;
    double openLeft = x;
    for (int i = 0; i < m.bar.size(); ++i) {
        const double width = metrics.horizontalAdvance(m.bar.at(i)) + m.px;
        const QRectF title(x, r.top(), width, barHeight);
        if (i == m.open) {
            openLeft = x;
            p.fillRect(title, st::Mint);
        }
        text(p, title, m.bar.at(i), m.px, Qt::AlignCenter, st::Ink, i == m.open);
        x += width;
    }
    const double itemHeight = m.px * 1.75;
    double height = 4;
    for (const QString& item : m.items)
        height += item == QLatin1String("-") ? m.px * 0.6 : itemHeight;
    const QRectF drop(openLeft, r.top() + barHeight, r.right() - openLeft - 3, qMin(height, r.bottom() - r.top() - barHeight - 1));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRect(drop.translated(2, 2));
    outlined(p, drop, Qt::white, border());
    double y = drop.top() + 2;
    QPointF pointerTip;
    for (int i = 0; i < m.items.size(); ++i) {
        if (m.items.at(i) == QLatin1String("-")) {
            p.setPen(QPen(GridLine, 1));
            p.drawLine(QPointF(drop.left() + 4, y + m.px * 0.3), QPointF(drop.right() - 4, y + m.px * 0.3));
            y += m.px * 0.6;
            continue;
        }
        const QRectF item(drop.left() + 2, y, drop.width() - 4, itemHeight);
        const bool on = i == m.highlighted;
        if (on) {
            p.fillRect(item, Highlight);
            pointerTip = QPointF(item.left() + item.width() * 0.62, item.center().y());
        }
        text(p, item.adjusted(m.px * 0.8, 0, 0, 0), m.items.at(i), m.px, Qt::AlignLeft | Qt::AlignVCenter,
             on ? QColor(Qt::white) : QColor(Qt::black), on);
        y += itemHeight;
    }
    if (!pointerTip.isNull())
        pointer(p, pointerTip, m.px * 1.9);
}

void pointer(QPainter& p, const QPointF& tip, double height)
{
    const double s = height / 16.0;
    QPolygonF arrow({QPointF(0, 0), QPointF(0, 14), QPointF(3.5, 10.5), QPointF(6, 16), QPointF(8.2, 15),
                     QPointF(5.8, 9.6), QPointF(10.5, 9.6)});
    for (QPointF& pt : arrow)
        pt = tip + pt * s;
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
}

void hand(QPainter& p, const QPointF& tip, double height)
{
    const double s = height / 20.0;
    p.save();
    p.translate(tip);
    p.scale(s, s);
    QPainterPath path;
    // a pointing finger with the hand below it
    path.moveTo(-1.6, 0);
    path.lineTo(1.6, 0);
    path.lineTo(1.6, 7);
    path.lineTo(8, 7.5);
    path.lineTo(9, 14);
    path.lineTo(7, 20);
    path.lineTo(-3, 20);
    path.lineTo(-7, 12);
    path.lineTo(-4.5, 10.5);
    path.lineTo(-1.6, 13);
    path.closeSubpath();
    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.drawLine(QPointF(1.6, 7), QPointF(1.6, 11));
    p.drawLine(QPointF(4.8, 7.3), QPointF(4.8, 11));
    p.restore();
}

} // namespace art::screens
