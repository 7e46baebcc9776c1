#pragma once

#include "platform/ColumnInfo.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform {

// How a field's value is shown in a box or a cell, and how typed text becomes a value again.
class FieldText {
public:
    // The shown text of a value. Numbers follow a display pattern ("0.0", "#,##0.00",
    // "Standard", "Fixed", "General Number"), plain otherwise; dates follow dateText(); yes/no
    // values are "-1" and "0"; NULL is "".
    static QString toText(const QVariant& value, const QString& format = {});
    // A date: the short date with four digits, or two where the format asks for a year of
    // two digits ("m/d/yy", "M/d/yy", any format with "yy" and without "yyyy").
    static QString dateText(const QDate& date, const QString& format = {});
    static bool isNumberPattern(const QString& format);
    // A typed text as a value of the given kind: numbers in the locale (or with "."), dates in
    // the short form or ISO, yes/no as -1/0/True/False/Yes/No. A blank text is NULL. Nothing
    // when the text cannot be read as that kind.
    static std::optional<QVariant> fromText(const QString& text, ColumnInfo::Kind kind);
    static std::optional<bool> parseYesNo(const QString& text);
    // A refused entry as a message names it: "<text> is not a valid entry for <field>.", the text in
    // quotes and cut after 40 characters, so that a pasted page still gives a box that fits.
    static QString refusal(const QString& text, const QString& field);
};

} // namespace platform
