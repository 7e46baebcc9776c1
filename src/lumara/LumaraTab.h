#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace journal {
class JournalWindow;
}

// The journal's programme tab: its controls and what its buttons and boxes do.
namespace lumara {

// Makes the tab's contents on page (tab 4 of the journal's SSTab1), puts them into the window's
// members and wires them: the minute boxes select all on focus, move on with Enter and become "0"
// when left with no number in them; "Take the Inventory" opens the questionnaire and then shows the
// day's score; "Print" prints the day. The data binding datLumaraJournal is made too.
void createLumaraTab(journal::JournalWindow& frm, QWidget* page);

// The text a minutes box keeps when it is left: a whole number of minutes as typed, "0" for
// anything that is no number of the field's range.
QString minutesText(const QString& text);

// Once a minutes box is bound: its rule sees the box left first, so the binding writes the minutes
// it keeps, never a text it would refuse.
void ruleMinutesBeforeBinding(QLineEdit* box);

// The score button: the questionnaire over the window that holds the journal, then the day's row
// read again and its score shown.
void cmdLumaraScore_Click(journal::JournalWindow& frm);

} // namespace lumara
