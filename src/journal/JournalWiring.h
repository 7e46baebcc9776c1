#pragma once

// The events of a journal window's controls that call the engine, the same in the three windows:
// the grids' and lists' events, the view options, the date controls, the tabs, the water bar, the
// measurement boxes, the notes-lines list and the record buttons. A window calls it once after
// setUpJournalControls; it may wrap a grid handler afterwards to add work of its own.
namespace journal {

class JournalWindow;

void connectJournalEvents(JournalWindow& frm);

} // namespace journal
