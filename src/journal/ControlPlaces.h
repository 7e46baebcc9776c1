#pragma once

#include <QHash>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <stdexcept>

class QWidget;

namespace journal {

// A control refused a place: a negative width or height, or a column or control that is missing.
class LayoutRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a journal window's controls stand, in twips, as designed and then as last laid out; the
// widgets follow every change in pixels. A place is relative to the control's parent, except for
// the controls standing directly on a tab page: those are relative to the tab control itself, its
// tab strip included, so that "tab height less the control's top" means what the layout rules say.
class ControlPlaces {
public:
    // Records the place and moves the control there. A negative width or height is refused.
    void place(QWidget* control, const QRectF& twips);
    // The recorded place; for a control never placed, its widget's geometry in twips.
    QRectF of(const QWidget* control) const;
    bool has(const QWidget* control) const { return twips_.contains(control); }

    double left(const QWidget* control) const { return of(control).left(); }
    double top(const QWidget* control) const { return of(control).top(); }
    double width(const QWidget* control) const { return of(control).width(); }
    double height(const QWidget* control) const { return of(control).height(); }
    double right(const QWidget* control) const { return left(control) + width(control); }
    double bottom(const QWidget* control) const { return top(control) + height(control); }

    void setLeft(QWidget* control, double left);
    void setTop(QWidget* control, double top);
    void setWidth(QWidget* control, double width);
    void setHeight(QWidget* control, double height);

    // Every recorded control moved to its place again (once the tab strip has its real height).
    void reapply();

private:
    void apply(QWidget* control, const QRectF& twips) const;

    QHash<const QWidget*, QRectF> twips_;
    QHash<const QWidget*, QPointer<QWidget>> widgets_;
};

} // namespace journal
