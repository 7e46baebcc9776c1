#include "JournalWindow.h"

#include "core/MainDb.h"
#include "platform/GridGeometry.h"

#include <QTest>
#include <QVBoxLayout>

namespace testentry {
namespace {

platform::DataGrid* gridOn(QWidget* window, const char* name, platform::DataSource* source,
                           const QList<platform::GridColumnProps>& columns)
{
    auto* grid = new platform::DataGrid(window);
    grid->setObjectName(QLatin1String(name));
    grid->columns().assign(columns);
    grid->setDataSource(source);
    window->layout()->addWidget(grid);
    return grid;
}

platform::DataSource* sourceOn(QWidget* window, const char* name, const QString& sql, const QVariantList& params)
{
    auto* source = new platform::DataSource(core::MainDB(), window);
    source->setObjectName(QLatin1String(name));
    source->setRecordSource(sql, platform::SqlParams(params));
    source->refresh();
    return source;
}

} // namespace

JournalWindow::JournalWindow(const QString& name, bool planned)
{
    using platform::GridColumnProps;
    setObjectName(name);
    resize(900, 700);
    new QVBoxLayout(this);
    txtDate = new QLineEdit(this);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    layout()->addWidget(txtDate);
    txtNotes = new QLineEdit(this);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    txtNotes->setEnabled(false);
    layout()->addWidget(txtNotes);

    datNotes = sourceOn(this, "datNotes", "SELECT * FROM notes WHERE PersonID = 5 ORDER BY ThisDate DESC, RecordID", {});
    grdNotes = gridOn(this, "grdNotes", datNotes,
                      {GridColumnProps::make("ThisDate", "Date", "ThisDate", 1200),
                       GridColumnProps::make("Notes", "Notes", "Notes", 4000)});
    datActivities = sourceOn(this, "datActivities",
                             "SELECT * FROM activities WHERE PersonID = 5 AND IsPlanned = ? "
                             "ORDER BY ThisDate DESC, RecordID",
                             {planned});
    grdActivities = gridOn(this, "grdActivities", datActivities,
                           {GridColumnProps::make("ThisDate", "Date", "ThisDate", 1200),
                            GridColumnProps::make("Activity", "Exercise", "ActivityID", 1500),
                            GridColumnProps::make("Duration", "Minutes", "Duration", 900),
                            GridColumnProps::make("Pace", "Pace", "Pace", 900),
                            GridColumnProps::make("Calories", "Cal", "Calories", 900)});
    datMeals = sourceOn(this, "datMeals",
                        "SELECT * FROM meals WHERE PersonID = 5 AND IsPlanned = ? ORDER BY ThisDate DESC, RecordID",
                        {planned});
    grdMeals = gridOn(this, "grdMeals", datMeals,
                      {GridColumnProps::make("ThisDate", "Date", "ThisDate", 1200),
                       GridColumnProps::make("MealTypeID", "Meal", "MealTypeID", 900),
                       GridColumnProps::make("Meal", "Food", "MealID", 1500),
                       GridColumnProps::make("Amount", "Servings", "Amount", 900)});
}

QPoint cellPoint(const platform::DataGrid& grid, int shownRow, int column)
{
    return platform::GridGeometry(grid).cellRect(shownRow, column).center();
}

void clickCell(platform::DataGrid& grid, int shownRow, int column)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(grid, shownRow, column));
}

void doubleClickCell(platform::DataGrid& grid, int shownRow, int column)
{
    const QPoint at = cellPoint(grid, shownRow, column);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace testentry
