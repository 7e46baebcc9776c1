#pragma once

namespace journal {

class JournalWindow;

// The mood-and-energy programme's page of the day, after the window moved to another day: only
// while the programme is on, and only on the journal (the quick journal has no such page).
void findLumaraPage(JournalWindow& frm);

} // namespace journal
