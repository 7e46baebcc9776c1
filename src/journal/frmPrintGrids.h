#pragma once

#include <QString>
#include <QWidget>

namespace platform {
class DataGrid;
struct GridPrintInfo;
} // namespace platform

namespace journal {

// The hidden window behind the journal's and the planner's list prints: five unbound grids, one
// per kind of list, each filled by one print with the rows as text and printed through the grid's
// own print routine. Made for one print and deleted after it; never shown.
class frmPrintGrids : public QWidget {
public:
    explicit frmPrintGrids(QWidget* parent = nullptr);

    // What the page headings say: the planner's wording or the journal's, the profile's name as
    // the summary panel shows it, and the day of a one-date print.
    bool plannerWording = false;
    QString personName;
    QString dateText;

    platform::DataGrid* grdMealsSingle = nullptr;
    platform::DataGrid* grdMealsAll = nullptr;
    platform::DataGrid* grdActivitiesSingle = nullptr;
    platform::DataGrid* grdActivitiesAll = nullptr;
    platform::DataGrid* grdMeasurementsAll = nullptr;

    // Each grid's page heading and footer, set when its print starts.
    void grdMealsSingle_PrintInitialize(platform::GridPrintInfo& info);
    void grdMealsAll_PrintInitialize(platform::GridPrintInfo& info);
    void grdActivitiesSingle_PrintInitialize(platform::GridPrintInfo& info);
    void grdActivitiesAll_PrintInitialize(platform::GridPrintInfo& info);
    void grdMeasurementsAll_PrintInitialize(platform::GridPrintInfo& info);

private:
    void Form_Load();
    platform::DataGrid* newGrid(const char* name, const QList<double>& widths);
    void setPage(platform::DataGrid* grid, platform::GridPrintInfo& info, bool portrait, const QString& journalText,
                 const QString& plannerText);
};

// The profile name the goal summary panel shows, for the heading of a printed page; the stored
// name when no panel is shown.
QString shownPersonName();

// Sets a printed page's heading font, heading ("<Tab>" name and text) and footer ("<Tab>Page: " and
// the page's number), as every journal print has them.
void setJournalPage(platform::DataGrid& grid, platform::GridPrintInfo& info, const QString& heading);

} // namespace journal
