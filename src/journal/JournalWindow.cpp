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
    // The box keeps the day it was given while it shows it; a typed or picked text is read.
    const QVariant kept = txtDate->property("date");
    const QDate day = kept.typeId() == QMetaType::QDate && units::shortDate(kept.toDate()) == txtDate->text()
        ? kept.toDate()
        : units::parseDate(txtDate->text());
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

void JournalWindow::showDateBoxDay(const QDate& day)
{
    if (!txtDate)
        return;
    txtDate->setProperty("date", day);
    txtDate->setText(units::shortDate(day));
}

void JournalWindow::keepDateBoxDay()
{
    if (const std::optional<QDate> day = dateBoxDay())
        txtDate->setProperty("date", *day);
}

bool JournalWindow::dateBoxUntouched() const
{
    const QVariant kept = txtDate ? txtDate->property("date") : QVariant();
    return kept.typeId() == QMetaType::QDate && dateBoxDay() == kept.toDate();
}

} // namespace journal
