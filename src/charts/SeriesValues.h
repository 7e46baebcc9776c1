#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

// Reading the series' fields the way the fills need them: a value that is no number or no date
// stops a fill, with the description the error log gets.
namespace charts {

inline constexpr char NullUseError[] = "Invalid use of Null";
inline constexpr char TypeMismatchError[] = "Type mismatch";
inline constexpr char OverflowError[] = "Overflow";

// A stored number; nullopt with the description for NULL, an empty text or a text that is no number.
std::optional<double> seriesNumber(const QVariant& value, QString& error);
// A stored date (the data file's DATE columns read back as QDate, or ISO text).
std::optional<QDate> seriesDate(const QVariant& value, QString& error);
// A field that holds nothing (NULL or an empty text).
bool isEmptyField(const QVariant& value);

} // namespace charts
