#pragma once

namespace journal {
class JournalWindow;
}

namespace lumara {

// The tab's Print: after "Print LUMARA Journal?" is answered OK, the tab's pending edits are
// stored and the day's page goes to the default printer: a heading with the profile's name and
// the date (repeated on every page), the checklist, the four questions with their answers, the
// ten inventory statements with the scores stored for them, and the total. Long answers flow onto
// further pages. A printer that fails ends the document quietly: nothing is reported or logged.
void PrintLumaraJournal(journal::JournalWindow& frm);

} // namespace lumara
