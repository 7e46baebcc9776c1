#pragma once

#include <Qt>

namespace core {

// The remembered windows: the main window's geometry and state, the quick journal's position,
// the quick journal's size.
enum WindowLayoutCode : int { MainWindowLayout = 1, QuickJournalPosition = 2, QuickJournalSize = 3 };

// Loads (save false) the remembered values of one window into windowGeometry(), or saves (save
// true) them from there. windowState is the state of that window when saving: a minimised
// window saves nothing; a maximised main window saves only WindowState, keeping its last normal
// place and size; a quick journal that is not normal saves nothing. Other codes do nothing.
// Loading takes a default for an empty value and leaves a value that is no number as it was;
// the main window's default is centred on the screen, and the quick journal's default position
// hangs from the loaded main position, so load code 1 before code 2.
void LoadSaveWindowLayout(bool save, int window, Qt::WindowStates windowState = Qt::WindowNoState);

// Default sizes, in twips.
inline constexpr int DefaultMainWidth = 9525;
inline constexpr int DefaultMainHeight = 7095;
inline constexpr int DefaultQDWidth = 8235;
inline constexpr int DefaultQDHeight = 2760;

} // namespace core
