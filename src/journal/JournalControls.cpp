#include "journal/JournalControls.h"

#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "platform/DataGrid.h"
#include "units/Rounding.h"
#include "units/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace journal {
namespace {

// The height of a tab control's strip as designed.
constexpr double TabStripHeight = 330;

} // namespace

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

void placeTwips(QWidget* control, double left, double top, double width, double height)
{
    control->setGeometry(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

void placeOnTabPage(QWidget* control, double left, double top, double width, double height)
{
    placeTwips(control, left, top - TabStripHeight, width, height);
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
