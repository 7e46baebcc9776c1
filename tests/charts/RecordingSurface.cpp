#include "RecordingSurface.h"

#include "charts/ChartError.h"

void RecordingSurface::clear()
{
    ++m_clears;
    m_ops.clear();
    m_x = 0;
    m_y = 0;
}

void RecordingSurface::print(const QString& text)
{
    Op op;
    op.kind = Op::Kind::Text;
    op.rect = QRectF(m_x, m_y, textWidth(text), LineHeight);
    op.color = m_foreColor;
    op.width = m_drawWidth;
    op.text = text;
    op.font = m_font;
    m_ops << op;
    m_x = 0;
    m_y += LineHeight;
}

void RecordingSurface::setDrawWidth(int pixels)
{
    if (pixels < 1)
        throw charts::ChartError(charts::ChartErrors::InvalidPropertyValue);
    m_drawWidth = pixels;
}

void RecordingSurface::record(Op::Kind kind, double x1, double y1, double x2, double y2, units::OleColor color)
{
    Op op;
    op.kind = kind;
    op.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    op.color = color;
    op.width = m_drawWidth;
    m_ops << op;
    m_x = x2;
    m_y = y2;
}

void RecordingSurface::line(double x1, double y1, double x2, double y2, units::OleColor color)
{
    record(Op::Kind::Line, x1, y1, x2, y2, color);
}

void RecordingSurface::box(double x1, double y1, double x2, double y2, units::OleColor color)
{
    record(Op::Kind::Box, x1, y1, x2, y2, color);
}

void RecordingSurface::filledBox(double x1, double y1, double x2, double y2, units::OleColor color)
{
    record(Op::Kind::FilledBox, x1, y1, x2, y2, color);
}

QList<RecordingSurface::Op> RecordingSurface::ofKind(Op::Kind kind) const
{
    QList<Op> found;
    for (const Op& op : m_ops) {
        if (op.kind == kind)
            found << op;
    }
    return found;
}

QStringList RecordingSurface::texts() const
{
    QStringList found;
    for (const Op& op : ofKind(Op::Kind::Text))
        found << op.text;
    return found;
}

RecordingSurface::Op RecordingSurface::text(const QString& content) const
{
    for (const Op& op : ofKind(Op::Kind::Text)) {
        if (op.text == content)
            return op;
    }
    return {};
}

bool RecordingSurface::hasLine(const QRectF& from, units::OleColor color) const
{
    for (const Op& op : ofKind(Op::Kind::Line)) {
        if (op.rect == from && op.color == color)
            return true;
    }
    return false;
}
