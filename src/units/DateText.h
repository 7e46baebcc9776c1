#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Dates are QDate inside the program and 'YYYY-MM-DD' text in the data file.
namespace units {

// The locale's short date with a four-digit year (M/d/yyyy in en_US).
QString shortDate(const QDate& date);
// The same with a two-digit year, for the journal's and planner's grid date columns.
QString gridDate(const QDate& date);
// A typed date: the locale's short form with a two- or four-digit year and its day and month with
// or without a leading zero, ISO, or M/d/yyyy whatever the locale. Two-digit years 00-29 mean 20xx, 30-99 mean 19xx. An unreadable text gives an invalid
// QDate.
QDate parseDate(const QString& text);
// The log lines' "general date": M/d/yyyy h:mm:ss AP.
QString generalDateTime(const QDateTime& moment);

// The data file's form of a date, and back. An invalid date gives an empty text.
QString isoDate(const QDate& date);
QDate fromIsoDate(const QString& text);

} // namespace units
