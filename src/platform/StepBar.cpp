#include "platform/StepBar.h"

#include <QMouseEvent>

namespace platform {

void StepBar::mousePressEvent(QMouseEvent* event)
{
    held_ = event->buttons() != Qt::NoButton;
    QScrollBar::mousePressEvent(event);
}

void StepBar::mouseReleaseEvent(QMouseEvent* event)
{
    QScrollBar::mouseReleaseEvent(event);
    if (event->buttons() == Qt::NoButton)
        endPress();
}

// A bar hidden while held gets no release: the press ends here.
void StepBar::hideEvent(QHideEvent* event)
{
    QScrollBar::hideEvent(event);
    endPress();
}

void StepBar::endPress()
{
    if (!held_)
        return;
    held_ = false;
    emit pressEnded();
}

} // namespace platform
