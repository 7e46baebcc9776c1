#pragma once

#include <QDate>
#include <QString>

class QWidget;

namespace journal {
class JournalWindow;
}
namespace platform {
class SqlParams;
}

// The programme's row of the day on the journal's tab: binding the tab, bringing it to the day in
// the date box (the row made when missing), and showing the day's inventory score.
namespace lumara {

// The condition that picks the current profile's row of a day, and its bound values.
inline constexpr char DayCondition[] = "PersonID = ? AND ThisDate = ?";
platform::SqlParams dayParams(const QDate& day);

// The shown score: the total and one blank, "0 " when there is none.
QString scoreCaption(const QString& total);
// The caption of frame 0 to 3 for the date box's text.
QString frameCaption(int frame, const QString& dateText);

// The journal's load, with the programme on: the tab's binding on the whole table and its boxes
// bound to their fields. A window without the tab's controls gets them first, on tab 4.
void ConfigLumaraTab(journal::JournalWindow& frm);
// Brings the tab to the day in the date box: only the journal (any other window returns at once),
// only for a date. The day's row is made when the profile has none; the frames show the date.
// Each failing step writes one error-log line, and the next step runs.
void FindLumaraData(journal::JournalWindow& frm);
// The day's score (the sum of its ten answers) into pnlLumaraScore.
void CalcLumaraScore(journal::JournalWindow& frm);

// The same for a window the program passes around: the journal window it is, else nothing.
journal::JournalWindow* journalWindowOf(QWidget* window);

} // namespace lumara
