#include "journal/PrintRows.h"

#include "journal/NutrientCatalogue.h"
#include "units/NumberText.h"

namespace journal {
namespace {

const QString Blank = QStringLiteral(" ");

QStringList blanks(int count) { return QStringList(count, Blank); }

QStringList mealRow(const QString& label, const TenCells& cells)
{
    QStringList row{Blank, Blank, label, Blank};
    for (const QString& cell : cells)
        row << cell;
    return row;
}

} // namespace

QString printRow(const QStringList& cells) { return cells.join(QLatin1Char('\t')); }

QString blankPrintRow(int cells) { return printRow(blanks(cells)); }

QStringList journalMealTotalsRows(const QString& dateText, const TenCells& totals, const TenCells& targets)
{
    return {blankPrintRow(16),
            printRow(mealRow(QStringLiteral("Daily Totals (") + dateText + QStringLiteral("):"), totals)),
            printRow(mealRow(QStringLiteral("Over (+) or Under (-) Target:"), targets))};
}

std::optional<QStringList> netCalorieRows(const QString& caption)
{
    const QString run(7, QLatin1Char(' '));
    const qsizetype gap = caption.indexOf(run);
    if (gap < 0)
        return std::nullopt;
    const QString marker = QStringLiteral("Net Cal = ");
    const qsizetype calculation = caption.indexOf(marker, gap + run.size());
    const QString worked = calculation < 0 ? QString() : caption.mid(calculation + marker.size());
    return QStringList{printRow(QStringList{Blank, Blank, caption.left(gap) + QStringLiteral(" = "), Blank} + blanks(10)),
                       printRow(QStringList{Blank, Blank, worked, Blank} + blanks(10))};
}

QStringList plannerMealTotalsRows(const QString& dateText, const std::array<PlannerNutrientTotal, 10>& totals)
{
    QStringList row{Blank, Blank, QStringLiteral("Totals for ") + dateText, Blank};
    for (const PlannerNutrientTotal& slot : totals) {
        if (slot.dataField.isEmpty())
            row << Blank;
        else if (slot.totalled)
            row << slot.total;
        else
            row << QStringLiteral("N/A");
    }
    return {blankPrintRow(16), printRow(row)};
}

QStringList activityTotalsRows(const QString& dateText, const QString& minutes, const QString& calories)
{
    return {blankPrintRow(16),
            printRow({Blank, QStringLiteral("Totals for ") + dateText, minutes, Blank, calories, Blank, Blank, Blank})};
}

QStringList measurementDifferenceRows(const std::array<QString, 8>& differences)
{
    QStringList row{QStringLiteral("Difference")};
    for (const QString& difference : differences)
        row << difference;
    return {blankPrintRow(9), printRow(row)};
}

} // namespace journal
