#pragma once

#include <QDate>
#include <QString>

namespace platform {
class DataCombo;
class DataSource;
} // namespace platform

// The charts' date lists: data combos that list one date field of a data source, hold a date as
// their value and accept a typed date.
namespace charts {

// Binds the combo to the source's date field ("ThisWeek" lists weeks); typing is allowed.
void setUpDateList(platform::DataCombo& combo, platform::DataSource* source, const QString& field);
// A press anywhere on the box drops the list; the release selects the text of the box that has
// the focus.
void dropOnPress(platform::DataCombo& combo);

// The date the box shows: the listed date whose text it is, or the text read as a date. Invalid
// when the box is empty or holds no date.
QDate comboDate(platform::DataCombo& combo);
// Makes the date the value; a date that is not listed (also once the list's rows are read again
// without it) is shown in the short date form.
void setComboDate(platform::DataCombo& combo, const QDate& date);
// Takes over another box's value and text, as setting one combo's value from another's did.
void copyComboValue(platform::DataCombo& target, platform::DataCombo& source);


} // namespace charts
