#include "journal/JournalWindow.h"

#include "units/DateText.h"

#include <QLineEdit>

namespace journal {

QString formName(JournalKind kind)
{
    switch (kind) {
    case JournalKind::Journal: return QStringLiteral("frmDiary");
    case JournalKind::QuickJournal: return QStringLiteral("frmQuickDiary");
    case JournalKind::Planner: return QStringLiteral("frmPlanner");
    }
    return {};
}

std::array<QLineEdit*, 8> JournalWindow::dayMeasurementBoxes() const
{
    return {txtChest1, txtWaist1, txtHips1, txtBicep1, txtForearm1, txtThigh1, txtCalf1, txtBodyFat1};
}

std::array<QLineEdit*, 8> JournalWindow::previousMeasurementBoxes() const
{
    return {txtChest2, txtWaist2, txtHips2, txtBicep2, txtForearm2, txtThigh2, txtCalf2, txtBodyFat2};
}

std::array<QLabel*, 8> JournalWindow::measurementDifferencePanels() const
{
    return {pnlChest2, pnlWaist2, pnlHips2, pnlBicep2, pnlForearm2, pnlThigh2, pnlCalf2, pnlBodyFat2};
}

std::optional<QDate> JournalWindow::dateBoxDay() const
{
    if (!txtDate)
        return std::nullopt;
    const QDate day = units::parseDate(txtDate->text());
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

void JournalWindow::showDateBoxDay(const QDate& day)
{
    if (txtDate)
        txtDate->setText(units::shortDate(day));
}

} // namespace journal
