#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The journal's single day beside the profile's latest earlier set of body measurements.
namespace journal {

class JournalWindow;

// Shows the latest set before the day in the date box ("Previous (<date>)", or "Previous (none)"
// and zeros), then the differences.
void ShowPreviousMeasurements(JournalWindow& frm);

// Each difference panel shows the previous value minus the day's ("--" when either box holds no
// number): lengths in "0.00" (inches) or "0.0" (centimetres), body fat always in "0.00".
void ShowMeasurementDifferences(JournalWindow& frm);

// The automatic body fat of a waist on a day, as shown: a percentage with two decimals. Nothing
// when it cannot be worked out (the waist is no number, the day no date, or no weight was
// recorded on or before it): the body fat then stays as it is.
std::optional<QString> bodyFatFromWaist(const QString& waistText, const std::optional<QDate>& day);

// One panel's caption from the two boxes' texts.
QString measurementDifference(const QString& previousText, const QString& dayText, const QString& format);

} // namespace journal
