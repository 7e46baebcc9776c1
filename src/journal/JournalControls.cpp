#include "journal/JournalControls.h"

#include "core/MainDb.h"
#include "core/MainState.h"
#include "journal/JournalWindow.h"
#include "core/PendingHooks.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "units/Rounding.h"
#include "units/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace journal {
int twipsToPx(double twips) { return int(units::roundHalfEven(units::twipsToPixels(twips))); }

void createJournalSources(JournalWindow& frm)
{
    platform::Database& db = core::MainDB();
    QObject* owner = frm.form();
    auto source = [&](const char* name) { return named(new platform::DataSource(db, owner), QLatin1String(name)); };
    frm.datMeals = source("datMeals");
    frm.datActivities = source("datActivities");
    frm.datMealTypes = source("datMealTypes");
    frm.datMealsList = source("datMealsList");
    frm.datActivitiesList = source("datActivitiesList");
    if (frm.isPlanner())
        return;
    frm.datNotes = source("datNotes");
    frm.datMeasurements = source("datMeasurements");
    frm.datOtherDailyData = source("datOtherDailyData");
}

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
