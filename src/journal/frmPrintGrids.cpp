/*
 * Prepares five off-screen grids with fixed column layouts and gives each print its orientation,
 * heading and footer. The constructor builds every grid from a list of widths and attaches a
 * handler that runs when that grid's print starts. Each handler passes through setPage, which
 * picks the wording, to setJournalPage, which writes the page texts. The person's name, the date
 * text and the choice of wording are read at that moment, so they must be filled in before
 * printing.
 */
#include "journal/frmPrintGrids.h"

#include "core/DataAccess.h"
#include "core/MainState.h"
#include "platform/DataGrid.h"
#include "platform/GridEvents.h"

#include <QApplication>
#include <QLabel>

namespace journal {
namespace {

// A hidden column has no width; the print leaves it out.
constexpr double Hidden = 0;

// Gives 16 widths: date, meal type, two fixed columns, ten of 1217 and two hidden ones. With
// Hidden passed for the date, columns 1 to 13 are printed.
QList<double> mealWidths(double dateWidth, double mealTypeWidth)
{
    QList<double> widths{dateWidth, mealTypeWidth, 5871, 1405};
    for (int k = 1; k <= 10; ++k)
        widths << 1217;
    return widths << Hidden << Hidden;
}

} // namespace

frmPrintGrids::frmPrintGrids(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPrintGrids"));
    // Qt can then treat the window as shown without putting it on the screen.
    setAttribute(Qt::WA_DontShowOnScreen);
    // The one-day grid hides the date, which its heading carries, and the all-dates grid hides the
    // meal type. Both keep 16 columns, so a value has the same column index in either.
    grdMealsSingle = newGrid("grdMealsSingle", mealWidths(Hidden, 2381));
    grdMealsAll = newGrid("grdMealsAll", mealWidths(2275, Hidden));
    // The visible widths add up to 12515 here and 12516 in the all-dates grid, so the two exercise
    // lists come out almost equally wide. A change to one column should be balanced by another.
    grdActivitiesSingle = newGrid("grdActivitiesSingle", {Hidden, 5106, 1746, 1429, 926, 1773, 794, 741, Hidden});
    grdActivitiesAll = newGrid("grdActivitiesAll", {1879, 3413, 1561, 1429, 926, 1773, 794, 741, Hidden});
    grdMeasurementsAll =
        newGrid("grdMeasurementsAll", {1958, 1085, 1217, 1244, 1349, 1270, 1191, 1138, 1693, Hidden});
    grdMealsSingle->events().printInitialize = [this](platform::GridPrintInfo& info) {
        grdMealsSingle_PrintInitialize(info);
    };
    grdMealsAll->events().printInitialize = [this](platform::GridPrintInfo& info) { grdMealsAll_PrintInitialize(info); };
    grdActivitiesSingle->events().printInitialize = [this](platform::GridPrintInfo& info) {
        grdActivitiesSingle_PrintInitialize(info);
    };
    grdActivitiesAll->events().printInitialize = [this](platform::GridPrintInfo& info) {
        grdActivitiesAll_PrintInitialize(info);
    };
    grdMeasurementsAll->events().printInitialize = [this](platform::GridPrintInfo& info) {
        grdMeasurementsAll_PrintInitialize(info);
    };
    Form_Load();
}

platform::DataGrid* frmPrintGrids::newGrid(const char* name, const QList<double>& widths)
{
    auto* grid = new platform::DataGrid(this);
    grid->setObjectName(QLatin1String(name));
    for (int i = 0; i < widths.size(); ++i) {
        platform::GridColumn& column =
            grid->columns().add(platform::GridColumnProps::make(QStringLiteral("Column%1").arg(i)));
        // A hidden column is still added, so the indexes after it do not shift. It gets a width of
        // 1440 in place of zero and is left out through setVisible.
        column.setWidth(widths[i] == Hidden ? 1440 : widths[i]);
        column.setVisible(widths[i] != Hidden);
    }
    return grid;
}

// The rows are coloured as the journal colours its own grids.
void frmPrintGrids::Form_Load()
{
    for (platform::DataGrid* grid :
         {grdMealsSingle, grdMealsAll, grdActivitiesSingle, grdActivitiesAll, grdMeasurementsAll})
        grid->setBackColorOdd(units::OleColor(core::mainState().BackColor));
}

// Both texts start with their own colon, as the name is put straight before them. For the name Ann
// and the date text 5/1, the planner's wording gives "Ann: Planned Meals for 5/1". The meal lists
// pass false for portrait, the other lists true.
void frmPrintGrids::setPage(platform::DataGrid* grid, platform::GridPrintInfo& info, bool portrait,
                            const QString& journalText, const QString& plannerText)
{
    info.portrait = portrait;
    setJournalPage(*grid, info, personName + (plannerWording ? plannerText : journalText));
}

void frmPrintGrids::grdMealsSingle_PrintInitialize(platform::GridPrintInfo& info)
{
    setPage(grdMealsSingle, info, false, QStringLiteral(": Meals Eaten on ") + dateText,
            QStringLiteral(": Planned Meals for ") + dateText);
}

void frmPrintGrids::grdMealsAll_PrintInitialize(platform::GridPrintInfo& info)
{
    setPage(grdMealsAll, info, false, QStringLiteral(": Meals Eaten for All Dates"),
            QStringLiteral(": Planned Meals for All Dates"));
}

void frmPrintGrids::grdActivitiesSingle_PrintInitialize(platform::GridPrintInfo& info)
{
    setPage(grdActivitiesSingle, info, true, QStringLiteral(": Exercises Completed on ") + dateText,
            QStringLiteral(": Planned Exercises for ") + dateText);
}

void frmPrintGrids::grdActivitiesAll_PrintInitialize(platform::GridPrintInfo& info)
{
    setPage(grdActivitiesAll, info, true, QStringLiteral(": Exercises Completed for All Dates"),
            QStringLiteral(": Planned Exercises for All Dates"));
}

// The planner prints no measurements; its wording would be the journal's.
void frmPrintGrids::grdMeasurementsAll_PrintInitialize(platform::GridPrintInfo& info)
{
    setPage(grdMeasurementsAll, info, true, QStringLiteral(": Body Measurements for All Dates"),
            QStringLiteral(": Body Measurements for All Dates"));
}

QString shownPersonName()
{
    for (QWidget* window : QApplication::allWidgets()) {
        // The object name alone is not enough: the widget must also be a QLabel directly inside a
        // parent named frmMain1. Renaming either one makes the search fail and the stored name is
        // used instead.
        if (window->objectName() != QLatin1String("txtPersonName"))
            continue;
        QWidget* panel = window->parentWidget();
        if (panel && panel->objectName() == QLatin1String("frmMain1"))
            if (auto* label = qobject_cast<QLabel*>(window))
                return label->text();
    }
    return core::LookupValueBound(QStringLiteral("PersonName"), QStringLiteral("people"), QStringLiteral("PersonID = ?"),
                                  {core::mainState().CurrentPersonID});
}

void setJournalPage(platform::DataGrid& grid, platform::GridPrintInfo& info, const QString& heading)
{
    QFont font(QStringLiteral("MS Sans Serif"), 12);
    font.setBold(true);
    // The font belongs to the grid, while the heading and footer texts go into the print's own
    // info.
    grid.setPageHeaderFont(font);
    info.pageHeader = QStringLiteral("\t") + heading;
    info.pageFooter = QStringLiteral("\tPage: <page number>");
}

} // namespace journal
