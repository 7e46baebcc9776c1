#pragma once

namespace lumara {

// Puts the mood-and-energy programme into the pending hooks: its switch and table at start-up,
// the journal's programme tab, and chart 1's query and drawing. The program's start calls it once.
void installLumaraHooks();

} // namespace lumara
