#include "platform/TabArrows.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace platform {

void keepTabArrowsForTheMouse(QTabWidget& tabs)
{
    for (QToolButton* arrow : tabs.tabBar()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        arrow->setFocusPolicy(Qt::NoFocus);
}

} // namespace platform
