#include "core/GridLeave.h"

#include "platform/DataGrid.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace core {

void storeRowOnLeavingGrid(platform::DataGrid* grid)
{
    QObject::connect(qApp, &QApplication::focusChanged, grid, [grid](QWidget* old, QWidget* now) {
        const auto inGrid = [grid](const QWidget* w) { return w == grid || grid->isAncestorOf(w); };
        if (!old || !now || !inGrid(old) || inGrid(now) || now->window() != grid->window() ||
            qobject_cast<QMenuBar*>(now) || qobject_cast<QMenu*>(now))
            return;
        if (grid->hasPendingEdits())
            grid->update();
    });
}

} // namespace core
