#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

// Simple flat drawings that the pictures are made of. Each one fills the rectangle it is given
// (drawn in a 100 x 100 design square stretched to that rectangle).
namespace art::motifs {

void scale(QPainter& p, const QRectF& r, const QColor& body);
void calendar(QPainter& p, const QRectF& r, const QColor& band);
void leaf(QPainter& p, const QRectF& r, const QColor& colour);
void graph(QPainter& p, const QRectF& r, const QColor& line);
void book(QPainter& p, const QRectF& r, const QColor& cover);
void clipboard(QPainter& p, const QRectF& r, const QColor& board);
void calculator(QPainter& p, const QRectF& r, const QColor& body);
void globe(QPainter& p, const QRectF& r, const QColor& sea);
void apple(QPainter& p, const QRectF& r);
void sun(QPainter& p, const QRectF& r, const QColor& colour);
void people(QPainter& p, const QRectF& r, const QColor& front, const QColor& back);
void download(QPainter& p, const QRectF& r, const QColor& colour);
void medal(QPainter& p, const QRectF& r);
// The product's mark: a white leaf whose vein falls like a weight line, on a rounded tile.
void brandMark(QPainter& p, const QRectF& r, const QColor& tile);

enum class Direction { Left, Right };
void arrow(QPainter& p, const QRectF& r, Direction direction, const QColor& colour);

// Text in a box, made smaller until it fits the box's width.
void fittedText(QPainter& p, const QRectF& box, const QString& text, int pixelSize,
                QFont::Weight weight, const QColor& colour, int flags = Qt::AlignCenter);

} // namespace art::motifs
