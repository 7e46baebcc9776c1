#include "tools/ControlLook.h"

#include "units/Twips.h"

#include <QWidget>

namespace tools {

void setBackColor(QWidget* control, units::OleColor color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, units::toQColor(color));
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

units::OleColor backColor(const QWidget* control) { return units::fromQColor(control->palette().color(QPalette::Window)); }

void setForeColor(QWidget* control, units::OleColor color)
{
    QPalette palette = control->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, units::toQColor(color));
    control->setPalette(palette);
}

units::OleColor foreColor(const QWidget* control)
{
    return units::fromQColor(control->palette().color(QPalette::Active, QPalette::WindowText));
}

void placeTwips(QWidget* control, double left, double top, double width, double height)
{
    control->setGeometry(units::twipsToPx(left, top, width, height));
}

} // namespace tools
