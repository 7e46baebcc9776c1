#pragma once

namespace journal {

// Puts the journal engine's procedures into the program's pending hooks: the nutrient model's
// three loaders (the start-up passes their errors over), and the rebinding of a journal window
// that other parts ask for by handing over the window.
void installJournalHooks();

} // namespace journal
