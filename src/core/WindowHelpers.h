#pragma once

#include <QPointer>

class QLineEdit;
class QWidget;

// Helpers that windows call from their handlers: placing a window, keeping it on top, the date
// picker for a date box, the check before the options window is left.
namespace core {

struct WindowHelpersState {
    // The box the date picker writes its date into; set by ShowCalendar, kept until the next call.
    QPointer<QLineEdit> DateTarget;
};
WindowHelpersState& windowHelpersState();
void resetWindowHelpersState();

struct TwipsOrigin {
    long long left = 0;
    long long top = 0;
};
// Where a window goes to stand in the middle of the screen: each difference of the sizes is
// rounded to whole twips (halves to even) and halved, the remainder dropped. A window larger
// than the screen gets a negative left or top.
TwipsOrigin centeredOrigin(double screenWidth, double screenHeight, double windowWidth, double windowHeight);

// Moves a window in the normal state to the middle of its screen; a minimised, maximised or
// full-screen window stays where it is, and the size never changes.
void CenterForm(QWidget* window);
// Moves a window to the middle of its owner window, by the same rounding as CenterForm.
void CenterOver(QWidget* window, const QWidget* owner);
// Keeps a window above the other windows, or no longer; it does not move or change size.
void MakeTopMost(QWidget* window);
void MakeNormal(QWidget* window);

// The quick journal's place (QDLeft, QDTop) and the size it takes (QDWidth, QDHeight: never below
// its minimum size, which it will take when opened again), in whole twips, kept in
// windowGeometry() for LoadSaveWindowLayout.
void noteQuickJournalPlace(const QWidget& window);
void noteQuickJournalSize(const QWidget& window);

// Shows the date picker modally for the box (it becomes DateTarget); returns once it has closed.
// The picker writes the chosen date into the box; Cancel leaves the box as it was.
void ShowCalendar(QLineEdit* box);

// The goal summary panel shown again for the current profile (after a profile switch and after
// the options window); the main window provides it.
void ReloadSummaryPanel();

// Called after changes by windows that once refreshed the main window; nothing needs doing.
inline void RefreshMain() {}

// True to go on leaving a window. The options window edits its goals in its profile grid, where
// a bad goal becomes 0, so no window needs a check here and the answer is always True.
bool ValidateFields(QWidget* window);

} // namespace core
