#include "journal/JournalControls.h"

#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "platform/DataGrid.h"
#include "units/Rounding.h"
#include "units/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace journal {
int twipsToPx(double twips) { return int(units::roundHalfEven(units::twipsToPixels(twips))); }

QPushButton* newButton(const char* name, const char* caption, const char* tip, QWidget* parent)
{
    auto* button = named(new QPushButton(QLatin1String(caption), parent), QLatin1String(name));
    button->setToolTip(QLatin1String(tip));
    return button;
}

QLabel* newLabel(const QString& name, const QString& caption, QWidget* parent)
{
    return named(new QLabel(caption, parent), name);
}

void gridRightPress(platform::DataGrid* grid, int button, double x)
{
    if (!grid || button != 2)
        return;
    const int column = grid->colContaining(x);
    if (column >= 0)
        core::mainState().PopupColumn = grid->column(column).dataField();
    core::pendingHooks().ShowGridPopupMenu(grid);
}

} // namespace journal
