#pragma once

#include "lessons/LessonContent.h"

#include <initializer_list>

// Short ways to write a page's items in a lesson's content; places and panel sizes in twips,
// picture sizes in pixels, as the lessons are laid out.
namespace lessons::items {

// A section caption is always one line high.
inline constexpr int CaptionHeight = 255;

PageItem caption(int left, int top, int width, const QString& text);
PageItem panel(int left, int top, int width, int height, const QString& text);
PageItem lead(int left, int top, int width, int height, const QString& text);
PageItem smallPrint(int left, int top, int width, int height, const QString& text);
PageItem picture(int left, int top, int widthPx, int heightPx, const QString& fileName);
PageItem framedPicture(int left, int top, int widthPx, int heightPx, const QString& fileName);
PageItem outline(int left, int top, int width, int height, const QColor& color);
PageItem buttonExplanation(int left, int top, int width, int height, const QString& text);
// A tip of a tips page: the bullet picture at the left edge and the tip's text beside it.
QList<PageItem> bulletTip(int top, int width, int height, const QString& text);

// A black connector 2 pixels wide ending in a dot on the picture.
Connector connector(std::initializer_list<QPoint> points);
// The same in another colour.
Connector connector(const QColor& color, std::initializer_list<QPoint> points);
// A 1-pixel line ending in an arrow head.
Connector arrow(std::initializer_list<QPoint> points);

} // namespace lessons::items
