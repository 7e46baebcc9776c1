#pragma once

#include <QColor>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

// Plain, flat drawings of the program's windows for the lessons' pictures: frames, buttons, fields,
// tabs, grids and menus in the shipped pictures' colours. They illustrate a window's layout and are
// labelled like it; they are not copies of the window pixel for pixel.
namespace art::screens {

// Window face, field borders and grid lines.
QColor face();
QColor border();

// A window frame with its title bar; gives the client area.
QRectF window(QPainter& p, const QRectF& r, const QString& title, double titleHeight = 14);
// A panel in the window face colour with a thin border.
void panel(QPainter& p, const QRectF& r, const QColor& fill);

// A caption in the windows' usual 8 px text.
void label(QPainter& p, const QRectF& r, const QString& s, int px = 8);
void text(QPainter& p, const QRectF& r, const QString& s, int px, int flags = Qt::AlignLeft | Qt::AlignVCenter,
          const QColor& colour = QColor(0x1e, 0x3a, 0x5f), bool bold = false);
// The one-line texts drawn since the last call that were wider than their place: a picture must
// show its labels, headers and cells whole.
QStringList takeCutTexts();
void button(QPainter& p, const QRectF& r, const QString& caption, int px, bool highlighted = false);
// A text box holding a value.
void field(QPainter& p, const QRectF& r, const QString& value, int px, int flags = Qt::AlignLeft | Qt::AlignVCenter);
// A drop-down list showing its value.
void combo(QPainter& p, const QRectF& r, const QString& value, int px);
// The pair of small up and down buttons beside a box.
void spinButtons(QPainter& p, const QRectF& r);
void checkBox(QPainter& p, const QRectF& box, bool checked);
// A caption with its tick box in front of it.
void labelledCheck(QPainter& p, const QPointF& at, double side, bool checked, const QString& caption, int px);
void radio(QPainter& p, const QPointF& at, double side, bool on, const QString& caption, int px);

// A row of tabs across the top of r with the active one joined to its page; gives the page.
QRectF tabs(QPainter& p, const QRectF& r, const QStringList& labels, int active, int px, double tabHeight);

struct Grid {
    QStringList headers;
    QList<double> widths; // shares of the width, one per column
    QList<QStringList> rows;
    double headerHeight = 12;
    double rowHeight = 11;
    int px = 8;
    int selectedRow = -1;
    QList<int> tickColumn; // columns shown as tick boxes ("1" ticked)
};
void grid(QPainter& p, const QRectF& r, const Grid& g);

// A menu bar along the top of r with one menu dropped below its title, one item highlighted and
// the pointer on it.
struct Menu {
    QStringList bar;
    int open = 0;
    QStringList items; // "-" is a separator
    int highlighted = -1;
    int px = 10;
};
void menu(QPainter& p, const QRectF& r, const Menu& m);

// Mouse pointers, tip at the given point.
void pointer(QPainter& p, const QPointF& tip, double height);
void hand(QPainter& p, const QPointF& tip, double height);

} // namespace art::screens
