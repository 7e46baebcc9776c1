#pragma once

namespace journal {
// Puts the journal window and what other parts ask of the journal windows into the pending hooks:
// the working window made for the main window's switch, the all-dates journal on a day, a view
// bound again by name, and the exercise lists read again.
void installDiaryHooks();
} // namespace journal
