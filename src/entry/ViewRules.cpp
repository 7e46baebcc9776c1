#include "entry/ViewRules.h"

#include "core/Options.h"
#include "units/DateText.h"

namespace entry {
namespace {

bool isQuickDiary(const QString& formName) { return formName == QLatin1String("frmQuickDiary"); }

} // namespace

bool showsOneDaysNotes(const QString& formName)
{
    return isQuickDiary(formName) || core::options().LastDiaryView == SingleDateView;
}

bool entriesTakeTheShownDay(const QString& formName)
{
    const core::Options& options = core::options();
    return isQuickDiary(formName) || options.LastPlannerView == SingleDateView ||
           options.LastDiaryView == SingleDateView;
}

bool followsTheNewRowsDay(const QString& formName)
{
    const core::Options& options = core::options();
    return (formName == QLatin1String("frmDiary") && options.LastDiaryView == SingleDateView) ||
           (formName == QLatin1String("frmPlanner") && options.LastPlannerView == SingleDateView);
}

QDate dateOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QDate ? value.toDate() : units::parseDate(value.toString());
}

} // namespace entry
