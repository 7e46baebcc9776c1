#include "journal/JournalControls.h"

#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "journal/JournalWindow.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "units/Rounding.h"
#include "units/Twips.h"

#include <QAction>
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

namespace {
constexpr double FallbackDesignWidth = 7545;
constexpr double FallbackDesignHeight = 5205;
} // namespace

double designViewWidth()
{
    const int w = core::mainState().DesignViewWidth;
    return w > 0 ? w : FallbackDesignWidth;
}

double designViewHeight()
{
    const int h = core::mainState().DesignViewHeight;
    return h > 0 ? h : FallbackDesignHeight;
}

QList<QPointer<const QWidget>>& ExportItems::loadedWindows()
{
    static QList<QPointer<const QWidget>> windows;
    return windows;
}

void ExportItems::enable(QWidget* form)
{
    QWidget* main = form ? form->window() : nullptr;
    if (!main || main == form)
        return;
    loadedWindows().append(form);
    items_.clear();
    for (const char* name : {"mnuFileExportExercises", "mnuFileExportMeals"}) {
        if (auto* item = main->findChild<QAction*>(QLatin1String(name))) {
            item->setEnabled(true);
            items_ << item;
        }
    }
}

// The journal and the planner work in the same main window: the items stay while either is
// loaded, also when one unloads after the other was loaded.
void ExportItems::disable(const QWidget* form)
{
    QList<QPointer<const QWidget>>& loaded = loadedWindows();
    loaded.removeAll(form);
    loaded.removeAll(nullptr);
    if (loaded.isEmpty()) {
        for (const QPointer<QAction>& item : items_) {
            if (item)
                item->setEnabled(false);
        }
    }
    items_.clear();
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
