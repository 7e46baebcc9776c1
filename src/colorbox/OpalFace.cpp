#include "colorbox/OpalFace.h"

#include <QFontMetrics>
#include <QPainter>

#include "colorbox/OpalDrawing.h"

namespace OpalFace {

using OpalDrawing::box;
using OpalDrawing::line;
using OpalDrawing::systemColor;
using units::SystemColor;

OpalRect buttonRect(qint32 width, qint32 height)
{
    OpalRect r;
    r.Top = 2;
    r.Right = width - 2;
    r.Left = r.Right - 16;
    r.Bottom = height - 2;
    return r;
}

void PaintMain(QPainter& painter, const Look& look)
{
    const qint32 w = look.Width;
    const qint32 h = look.Height;
    painter.fillRect(0, 0, w, h, OpalDrawing::oleColor(look.BackColor));

    const QColor black(Qt::black);
    line(painter, {1, 1}, {w - 1, 1}, black);
    line(painter, {w - 2, 1}, {w - 2, h - 1}, black);
    line(painter, {1, h - 2}, {w - 1, h - 2}, black);
    line(painter, {1, 1}, {1, h - 1}, black);

    const QColor face = systemColor(SystemColor::ButtonFace);
    line(painter, {0, 0}, {w, 0}, face);
    line(painter, {w - 1, 0}, {w - 1, h}, face);
    line(painter, {0, h - 1}, {w, h - 1}, face);
    line(painter, {0, 0}, {0, h}, face);

    QColor textColor = OpalDrawing::oleColor(look.ForeColor);
    if (look.Focused) {
        box(painter, 3, 3, w - 20, h - 4, systemColor(SystemColor::Highlight));
        textColor = systemColor(SystemColor::HighlightText);
    }

    // The swatch's well: light from the bottom-left up and across, shadow down and back.
    const QColor light = systemColor(SystemColor::ButtonHighlight);
    const QColor shadow = systemColor(SystemColor::ButtonShadow);
    line(painter, {4, h - 5}, {4, 4}, light);
    line(painter, {4, 4}, {h - 5, 4}, light);
    line(painter, {h - 5, 4}, {h - 5, h - 5}, shadow);
    line(painter, {h - 5, h - 5}, {4, h - 5}, shadow);
    box(painter, 5, 5, h - 6, h - 6, OpalDrawing::oleColor(look.SwatchColor));

    painter.setFont(look.Font);
    painter.setPen(textColor);
    painter.drawText(QPoint(h - 1, 4 + QFontMetrics(look.Font).ascent()), look.Text);

    DrawDropButton(painter, w, h, look.ButtonDown);
}

void DrawDropButton(QPainter& painter, qint32 width, qint32 height, bool pressed)
{
    const OpalRect r = buttonRect(width, height);
    const qint32 mid = r.Bottom / 2;
    if (pressed)
        OpalDrawing::sunkenFlatEdge(painter, r);
    else
        OpalDrawing::raisedEdge(painter, r);
    box(painter, r.Left + 2, r.Top + 2, r.Right - 3, r.Bottom - 3, systemColor(SystemColor::ButtonFace));

    // A pressed arrow moves one pixel right, not down.
    const qint32 x = r.Left + (pressed ? 1 : 0);
    const QColor arrow = systemColor(SystemColor::ButtonText);
    for (qint32 row = 0; row < 4; ++row)
        line(painter, {x + 4 + row, mid + row}, {x + 11 - row, mid + row}, arrow);
}

} // namespace OpalFace
