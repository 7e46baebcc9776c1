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
    if (origin != QPoint(0, 0))
        return origin;
    return {1, tab->tabBar()->sizeHint().height() + 1};
}

template <typename Change>
QRectF changed(QRectF place, Change change)
{
    change(place);
    return place;
}

} // namespace

void ControlPlaces::place(QWidget* control, const QRectF& twips)
{
    if (!control)
        throw LayoutRefused("Object required");
    if (twips.width() < 0 || twips.height() < 0)
        throw LayoutRefused("Invalid property value");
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
    if (QTabWidget* tab = tabOfPage(control, &page))
        px.translate(pageOrigin(page, tab));
    return {units::pixelsToTwips(px.x()), units::pixelsToTwips(px.y()), units::pixelsToTwips(px.width()),
            units::pixelsToTwips(px.height())};
}

void ControlPlaces::setLeft(QWidget* control, double left)
{
    place(control, changed(of(control), [left](QRectF& r) { r.moveLeft(left); }));
}

void ControlPlaces::setTop(QWidget* control, double top)
{
    place(control, changed(of(control), [top](QRectF& r) { r.moveTop(top); }));
}

void ControlPlaces::setWidth(QWidget* control, double width)
{
    place(control, changed(of(control), [width](QRectF& r) { r.setWidth(width); }));
}

void ControlPlaces::setHeight(QWidget* control, double height)
{
    place(control, changed(of(control), [height](QRectF& r) { r.setHeight(height); }));
}

void ControlPlaces::reapply()
{
    for (auto it = widgets_.cbegin(); it != widgets_.cend(); ++it) {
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
