#pragma once

// What a journal window's controls hold before its load, the same in the three windows: the
// grids' columns (the layout files' stand-ins) and bindings, the drop-down lists, the sources that
// give no row, and the note, measurement and water boxes bound to their fields. A window calls it
// once, after creating its controls and with MainDB open.
namespace journal {

class JournalWindow;

void setUpJournalControls(JournalWindow& frm);

} // namespace journal
