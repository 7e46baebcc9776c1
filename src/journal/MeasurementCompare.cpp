#include "journal/MeasurementCompare.h"

#include "core/HealthCalcs.h"
#include "core/MainDb.h"
#include "core/Options.h"
#include "journal/JournalSources.h"
#include "journal/JournalWindow.h"
#include "platform/Database.h"
#include "platform/FieldText.h"
#include "units/DateText.h"
#include "units/NumberText.h"

#include <QLabel>
#include <QLineEdit>

namespace journal {
namespace {

// The panel's rows: chest, waist, hips, bicep, forearm, thigh, calf, body fat.
constexpr int BodyFatRow = 7;

std::optional<platform::QueryResult> latestEarlierSet(const QDate& day)
{
    return core::MainDB().query(
        QStringLiteral("SELECT ThisDate, Chest, Waist, Hips, Biceps, Forearm, Thigh, Calf, BodyFat FROM measurements "
                       "WHERE PersonID = ? AND ThisDate < ? ORDER BY ThisDate DESC LIMIT 1"),
        {currentPersonParam(), day});
}

void setText(QLineEdit* box, const QString& text)
{
    if (box)
        box->setText(text);
}

void showPreviousSet(JournalWindow& frm, const QVariantList& row)
{
    if (frm.lblHeading2)
        frm.lblHeading2->setText(QStringLiteral("Previous (%1)").arg(units::shortDate(row.value(0).toDate())));
    const auto boxes = frm.previousMeasurementBoxes();
    for (int k = 0; k < 8; ++k)
        setText(boxes[std::size_t(k)], platform::FieldText::toText(row.value(k + 1)));
}

void showNoPreviousSet(JournalWindow& frm)
{
    if (frm.lblHeading2)
        frm.lblHeading2->setText(QStringLiteral("Previous (none)"));
    for (QLineEdit* box : frm.previousMeasurementBoxes())
        setText(box, QStringLiteral("0"));
}

} // namespace

void ShowPreviousMeasurements(JournalWindow& frm)
{
    // A date box without a date ends it here, as the query could not be run.
    const std::optional<QDate> day = frm.dateBoxDay();
    if (!day)
        return;
    const auto previous = latestEarlierSet(*day);
    if (!previous)
        return;
    if (previous->rows.isEmpty())
        showNoPreviousSet(frm);
    else
        showPreviousSet(frm, previous->rows.first());
    ShowMeasurementDifferences(frm);
}

QString measurementDifference(const QString& previousText, const QString& dayText, const QString& format)
{
    const auto previous = units::parseNumber(previousText);
    const auto day = units::parseNumber(dayText);
    if (!previous || !day)
        return QStringLiteral("--");
    return units::formatNumber(*previous - *day, format);
}

void ShowMeasurementDifferences(JournalWindow& frm)
{
    const QString lengthFormat = core::options().UomID == 1 ? QStringLiteral("0.00") : QStringLiteral("0.0");
    const auto previous = frm.previousMeasurementBoxes();
    const auto today = frm.dayMeasurementBoxes();
    const auto panels = frm.measurementDifferencePanels();
    for (int k = 0; k < 8; ++k) {
        QLabel* panel = panels[std::size_t(k)];
        if (!panel)
            continue;
        panel->setText(QStringLiteral("--"));
        const QLineEdit* before = previous[std::size_t(k)];
        const QLineEdit* now = today[std::size_t(k)];
        if (before && now)
            panel->setText(measurementDifference(before->text(), now->text(),
                                                 k == BodyFatRow ? QStringLiteral("0.00") : lengthFormat));
    }
}

std::optional<QString> bodyFatFromWaist(const QString& waistText, const std::optional<QDate>& day)
{
    const std::optional<double> waist = units::parseNumber(waistText);
    if (!waist || !day)
        return std::nullopt;
    const core::BodyFatResult result = core::CalcBodyFat(*waist, 0, 0, *day);
    if (!result.weighed)
        return std::nullopt;
    return units::formatNumber(result.fraction * 100, QStringLiteral("Fixed"));
}

} // namespace journal
