#include "journal/MealColumns.h"

#include "core/Logs.h"
#include "journal/NutrientCatalogue.h"

namespace journal {

std::optional<MealColumn> mealColumn(const NutrientModel& model, int slot)
{
    const SelectedNutrient& selected = model.SelectedNutrients.at(std::size_t(slot));
    const int id = selected.NutrientID;
    if (id == 0)
        return MealColumn{};
    if (id < 0 || id > NutrientCount)
        return std::nullopt;
    const NutrientDef& nutrient = model.NutrientInfo[std::size_t(id)];
    MealColumn column{nutrient.NutFieldName, selected.NutDescription};
    if (isCustomNutrient(id))
        return column;
    // The unit goes on a second line; trans fat's amounts are estimates.
    const QString unitPrefix = id == TransFatID ? QStringLiteral("(Est. ") : QStringLiteral("(");
    column.Caption += QLatin1Char('\n') + unitPrefix + nutrient.NutUoMShort + QLatin1Char(')');
    return column;
}

bool SetMealFields(const NutrientModel& model, const std::function<void(int, const MealColumn&)>& bind,
                   const std::function<void()>& refresh, QString* error)
{
    for (int slot = 1; slot <= SelectedNutrientSlots; ++slot) {
        const auto column = mealColumn(model, slot);
        if (!column) {
            if (error) {
                *error = QStringLiteral("Subscript out of range (NutrientID %1 in column Nut%2)")
                             .arg(model.SelectedNutrients[std::size_t(slot)].NutrientID)
                             .arg(slot);
            }
            return false;
        }
        bind(slot, *column);
    }
    refresh();
    return true;
}

bool SetMealFields(const std::function<void(int, const MealColumn&)>& bind, const std::function<void()>& refresh)
{
    QString error;
    if (SetMealFields(nutrientModel(), bind, refresh, &error))
        return true;
    core::LogError(QStringLiteral("frmDiaryFunctions"), QStringLiteral("SetMealFields"), error);
    return false;
}

QString emptyTotalsRowText() { return QString(10, QLatin1Char('\t')); }

TotalsAlignment alignTotalsColumns(int splitterPos, const QList<int>& columnLefts, double nut1Width,
                                   double amountWidth)
{
    const int last = int(columnLefts.size()) - 1;
    int i = splitterPos + 1;
    while (i <= last && columnLefts.at(i) <= 0)
        ++i;
    const int scrolledOut = i - splitterPos - 1;
    if (scrolledOut == 0)
        return {1, nut1Width + amountWidth};
    return {scrolledOut, nut1Width};
}

bool alignsTargetsGrid(const QString& windowName)
{
    return windowName == QLatin1String("frmPlanner") || windowName == QLatin1String("frmDiary");
}

} // namespace journal
