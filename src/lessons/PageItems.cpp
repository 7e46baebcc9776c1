#include "lessons/PageItems.h"

namespace lessons::items {
namespace {

PageItem item(PageItem::Kind kind, int left, int top, int width, int height, const QString& text)
{
    PageItem i;
    i.kind = kind;
    i.at = QPoint(left, top);
    i.size = QSize(width, height);
    i.text = text;
    return i;
}

} // namespace

PageItem caption(int left, int top, int width, const QString& text)
{
    return item(PageItem::Kind::SectionCaption, left, top, width, CaptionHeight, text);
}

PageItem panel(int left, int top, int width, int height, const QString& text)
{
    return item(PageItem::Kind::TextPanel, left, top, width, height, text);
}

PageItem lead(int left, int top, int width, int height, const QString& text)
{
    return item(PageItem::Kind::LeadText, left, top, width, height, text);
}

PageItem smallPrint(int left, int top, int width, int height, const QString& text)
{
    return item(PageItem::Kind::SmallPrint, left, top, width, height, text);
}

PageItem picture(int left, int top, int widthPx, int heightPx, const QString& fileName)
{
    return item(PageItem::Kind::Picture, left, top, widthPx, heightPx, fileName);
}

PageItem framedPicture(int left, int top, int widthPx, int heightPx, const QString& fileName)
{
    return item(PageItem::Kind::FramedPicture, left, top, widthPx, heightPx, fileName);
}

PageItem outline(int left, int top, int width, int height, const QColor& color)
{
    PageItem i = item(PageItem::Kind::Outline, left, top, width, height, {});
    i.lineColor = color;
    return i;
}

PageItem buttonExplanation(int left, int top, int width, int height, const QString& text)
{
    return item(PageItem::Kind::ButtonExplanation, left, top, width, height, text);
}

QList<PageItem> bulletTip(int top, int width, int height, const QString& text)
{
    return {picture(240, top, 12, 12, QStringLiteral("lesson_bullet.gif")), panel(600, top, width, height, text)};
}

Connector connector(std::initializer_list<QPoint> points) { return connector(Qt::black, points); }

Connector connector(const QColor& color, std::initializer_list<QPoint> points)
{
    Connector c;
    c.points = points;
    c.color = color;
    return c;
}

Connector arrow(std::initializer_list<QPoint> points)
{
    Connector c;
    c.points = points;
    c.end = Connector::End::Arrow;
    c.widthPx = 1;
    return c;
}

} // namespace lessons::items
