#pragma once

#include <QString>
#include <QStringList>

namespace platform {
struct GridPrintInfo;
}

// The journal's notes print. In the all-dates view the notes grid prints as a list, with no
// question; in the one-date view the day's note is drawn on the printer line by line under its
// heading, after the user agreed, and continues on further pages.
namespace journal {

class JournalWindow;

void cmdPrintNote_Click(JournalWindow& frm);
// The notes grid's page heading and footer, set when its print starts.
void grdNotes_PrintInitialize(JournalWindow& frm, platform::GridPrintInfo& info);

// The heading of a day's notes page; later pages say they continue it.
QString dailyNotesHeading(const QString& personName, const QString& dateText, bool continued);

} // namespace journal
