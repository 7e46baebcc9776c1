/*
 * Keeps each place in twips as the figure to calculate with and derives the widget's pixels from
 * it. The setters read a place with of(), change one value and hand it to place(), which checks,
 * records and applies it. Opposite shifts by pageOrigin() turn page-relative pixels into
 * tab-relative places and back.
 */
#include "journal/ControlPlaces.h"

#include "units/Twips.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace journal {
namespace {

// The tab control whose page the control stands on directly, or null.
QTabWidget* tabOfPage(const QWidget* control, QWidget** page)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so the way up is control, page,
    // stack, tab control; a control nested deeper in the page gives null.
    QWidget* parent = control->parentWidget();
    QWidget* stack = parent ? parent->parentWidget() : nullptr;
    auto* tab = stack && qobject_cast<QStackedWidget*>(stack) ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tab && page)
        *page = parent;
    return tab;
}

// Where a tab page starts inside its tab control, in pixels. Before the tab control has laid
// itself out, the page stands below the strip's preferred height.
QPoint pageOrigin(QWidget* page, QTabWidget* tab)
{
    const QPoint origin = page->mapTo(tab, QPoint(0, 0));
    // An origin of (0, 0) is taken as not laid out yet. With a strip 24 pixels high the estimate
    // is (1, 25).
    if (origin != QPoint(0, 0))
        return origin;
    return {1, tab->tabBar()->sizeHint().height() + 1};
}

} // namespace

void ControlPlaces::place(QWidget* control, const QRectF& twips)
{
    if (!control)
        throw LayoutRefused("Object required");
    if (twips.width() < 0 || twips.height() < 0)
        throw LayoutRefused("Invalid property value");
    // Recorded only after both checks, so a refused place leaves the former one standing.
    twips_.insert(control, twips);
    widgets_.insert(control, control);
    apply(control, twips);
}

QRectF ControlPlaces::of(const QWidget* control) const
{
    if (!control)
        throw LayoutRefused("Object required");
    const auto it = twips_.constFind(control);
    if (it != twips_.cend())
        return *it;
    QRect px = control->geometry();
    QWidget* page = nullptr;
    // A control at y 10 on a page that starts at 25 reads as 35; apply() takes the 25 off again.
    if (QTabWidget* tab = tabOfPage(control, &page))
        px.translate(pageOrigin(page, tab));
    return {units::pixelsToTwips(px.x()), units::pixelsToTwips(px.y()), units::pixelsToTwips(px.width()),
            units::pixelsToTwips(px.height())};
}

void ControlPlaces::setLeft(QWidget* control, double left)
{
    QRectF r = of(control);
    // moveLeft() keeps the width, where QRectF::setLeft() would move the left edge alone and
    // change it.
    r.moveLeft(left);
    place(control, r);
}

void ControlPlaces::setTop(QWidget* control, double top)
{
    QRectF r = of(control);
    r.moveTop(top);
    place(control, r);
}

void ControlPlaces::setWidth(QWidget* control, double width)
{
    QRectF r = of(control);
    r.setWidth(width);
    place(control, r);
}

void ControlPlaces::setHeight(QWidget* control, double height)
{
    QRectF r = of(control);
    r.setHeight(height);
    place(control, r);
}

void ControlPlaces::reapply()
{
    for (auto it = widgets_.cbegin(); it != widgets_.cend(); ++it) {
        // The QPointer is null once its widget is destroyed; the raw key serves only for the
        // lookup.
        if (it.value())
            apply(it.value(), twips_.value(it.key()));
    }
}

void ControlPlaces::apply(QWidget* control, const QRectF& twips) const
{
    QRect px = units::twipsToPx(twips.left(), twips.top(), twips.width(), twips.height());
    QWidget* page = nullptr;
    if (QTabWidget* tab = tabOfPage(control, &page))
        px.translate(-pageOrigin(page, tab));
    control->setGeometry(px);
}

} // namespace journal
