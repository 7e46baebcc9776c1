#include "journal/JournalPrint.h"

#include "core/Logs.h"
#include "core/WaitCursor.h"
#include "journal/DayTotals.h"
#include "journal/GridRowReader.h"
#include "journal/JournalWindow.h"
#include "journal/NutrientModel.h"
#include "journal/PrintRows.h"
#include "journal/frmPrintGrids.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"
#include "platform/Printer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>
#include <memory>
#include <stdexcept>

namespace journal {
namespace {

struct PrintFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One list print: the window's grid and binding, the print grid, the columns copied, and the
// day's totals the kind appends after them (the window's own, never summed again here).
struct ListPrint {
    const char* handler;
    platform::DataGrid* grid;
    platform::DataSource* binding;
    int columns;
    std::function<QStringList()> totalsRows;
};

bool oneDate(const JournalWindow& frm) { return frm.optViewSingle && frm.optViewSingle->isChecked(); }

QString dateText(const JournalWindow& frm) { return frm.txtDate ? frm.txtDate->text() : QString(); }

QString rowText(const GridRowReader& rows, int row, int columns)
{
    QStringList cells;
    for (int c = 0; c < columns; ++c)
        cells << rows.text(row, c);
    return printRow(cells);
}

// The window's rows copied into the print grid, the grid left on its first row.
void copyRows(const ListPrint& job, platform::DataGrid& target)
{
    platform::DataGrid& grid = *job.grid;
    grid.setRedraw(false);
    const GridRowReader rows(grid);
    for (int row = 0; row < rows.count(); ++row)
        target.addItem(rowText(rows, row, job.columns));
    if (job.totalsRows) {
        for (const QString& extra : job.totalsRows())
            target.addItem(extra);
    }
    grid.moveFirst();
    grid.setRedraw(true);
}

void copyCaptions(const ListPrint& job, platform::DataGrid& target)
{
    for (int c = 0; c < job.columns; ++c)
        target.column(c).setCaption(job.grid->column(c).caption());
}

void printList(JournalWindow& frm, const ListPrint& job, platform::DataGrid* frmPrintGrids::*choice)
{
    const core::WaitCursor wait;
    auto window = std::make_unique<frmPrintGrids>();
    try {
        if (!job.grid || !job.binding)
            throw PrintFailure("The window has no list to print.");
        platform::DataGrid& target = *(window.get()->*choice);
        copyCaptions(job, target);
        if (job.binding->recordset().recordCount() == 0) {
            showNoDataToPrint(frm);
            return;
        }
        window->plannerWording = frm.isPlanner();
        window->personName = shownPersonName();
        window->dateText = dateText(frm);
        copyRows(job, target);
        if (!target.printData())
            throw PrintFailure(platform::Printer::standard().errorText().toStdString());
        QCoreApplication::processEvents();
    } catch (const std::exception& failure) {
        core::LogError(frm.formName(), QLatin1String(job.handler), QString::fromStdString(failure.what()));
    }
}

TenCells firstRowCells(platform::DataGrid* grid)
{
    TenCells cells;
    if (!grid)
        return cells;
    for (int k = 1; k <= 10; ++k)
        cells[std::size_t(k - 1)] = grid->column(QStringLiteral("Total%1").arg(k)).cellText(grid->addItemBookmark(0));
    return cells;
}

bool showsCalories(platform::DataGrid& grid)
{
    for (int k = 1; k <= 10; ++k) {
        if (grid.column(QStringLiteral("Nut%1").arg(k)).dataField() == QLatin1String("Calories"))
            return true;
    }
    return false;
}

// A label's text without the blank some of them end with.
QString labelText(const QLabel* label) { return label ? label->text().trimmed() : QString(); }

// The planner's totals as its totals row shows them, worked out again first.
std::array<PlannerNutrientTotal, 10> plannerTotals(JournalWindow& frm)
{
    UpdateDiaryTotals(MealTotals, frm);
    const NutrientModel& model = nutrientModel();
    const TenCells cells = firstRowCells(frm.grdMealTotals);
    std::array<PlannerNutrientTotal, 10> totals{};
    for (int k = 1; k <= 10; ++k) {
        const std::size_t i = std::size_t(k - 1);
        totals[i] = {frm.grdMeals->column(QStringLiteral("Nut%1").arg(k)).dataField(),
                     model.SelectedNutrients[std::size_t(k)].NutTotal, cells[i]};
    }
    return totals;
}

// The journal's totals, targets and net calories as the window shows them, worked out again first.
QStringList journalMealTotals(JournalWindow& frm)
{
    UpdateDiaryTotals(MealTotals, frm);
    QStringList rows = journalMealTotalsRows(dateText(frm), firstRowCells(frm.grdMealTotals), firstRowCells(frm.grdMealTargets));
    if (!showsCalories(*frm.grdMeals))
        return rows;
    const QString caption = frm.lblTotalsMeals2 ? frm.lblTotalsMeals2->text() : QString();
    const std::optional<QStringList> net = netCalorieRows(caption);
    if (!net)
        throw PrintFailure("The net calories cannot be read from \"" + caption.toStdString() + "\".");
    return rows + *net;
}

} // namespace

void showNoDataToPrint(const JournalWindow& frm)
{
    const QString kind = frm.isPlanner() ? QStringLiteral("planner") : QStringLiteral("journal");
    platform::Modal::messageBox(QStringLiteral("There is currently no %1 data to print.  To print your %1 data, make sure "
                                               "you have a valid date selected or use the View All Dates option.")
                                    .arg(kind),
                                platform::Buttons::Ok, platform::Icon::Exclamation, QStringLiteral("No Data to Print"));
}

void cmdPrintMeal_Click(JournalWindow& frm)
{
    const bool single = oneDate(frm);
    ListPrint job{"cmdPrintMeal_Click", frm.grdMeals, frm.datMeals, 16, {}};
    if (single && frm.isPlanner() && frm.grdMeals)
        job.totalsRows = [&] { return plannerMealTotalsRows(dateText(frm), plannerTotals(frm)); };
    else if (single)
        job.totalsRows = [&] { return journalMealTotals(frm); };
    printList(frm, job, single ? &frmPrintGrids::grdMealsSingle : &frmPrintGrids::grdMealsAll);
}

void cmdPrintActivity_Click(JournalWindow& frm)
{
    const bool single = oneDate(frm);
    ListPrint job{"cmdPrintActivity_Click", frm.grdActivities, frm.datActivities, 8, {}};
    if (single) {
        job.totalsRows = [&] {
            UpdateDiaryTotals(ExerciseTotals, frm);
            return activityTotalsRows(dateText(frm), labelText(frm.lblMinutes), labelText(frm.lblCaloriesActivities));
        };
    }
    printList(frm, job, single ? &frmPrintGrids::grdActivitiesSingle : &frmPrintGrids::grdActivitiesAll);
}

void cmdPrintMeasurement_Click(JournalWindow& frm)
{
    ListPrint job{"cmdPrintMeasurement_Click", frm.grdMeasurements, frm.datMeasurements, 9, {}};
    job.totalsRows = [&frm] {
        std::array<QString, 8> differences;
        for (std::size_t k = 1; k <= 8; ++k)
            differences[k - 1] = frm.lblBodyTotals[k] ? frm.lblBodyTotals[k]->text() : QString();
        return measurementDifferenceRows(differences);
    };
    printList(frm, job, &frmPrintGrids::grdMeasurementsAll);
}

} // namespace journal
