#pragma once

#include <QList>
#include <QPointer>
#include <QRect>

#include <functional>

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
// full-screen window stays where it is, and the size never changes. A window not yet shown is
// centred again as it shows, at its final size, and by its frame once that is known.
void CenterForm(QWidget* window);
// Moves a window to the middle of its owner window, by the same rounding as CenterForm.
void CenterOver(QWidget* window, const QWidget* owner);
// Keeps a window above the other windows, or no longer; it does not move or change size.
void MakeTopMost(QWidget* window);
// Tab goes from each control to the next of the list, as a window's design sets it where the
// order the controls were made in is not the order they are read in.
void chainTabOrder(const QList<QWidget*>& order);
void MakeNormal(QWidget* window);

// A frame (its top left corner and size, in pixels) whose title bar, titleBar pixels high across
// the frame's width, lies on the available areas stays where it is. Any other is moved onto the
// area it overlaps most (the first one when it overlaps none), its size cut to that area where
// it is larger.
QRect reachableFrame(const QRect& frame, int titleBar, const QList<QRect>& areas);

// The screens' available areas, the primary screen's first.
QList<QRect> availableAreas();

// Where a window's frame is meant to stand, given the frame and the inside as shown; a null
// rectangle while the window is not yet as it can be judged.
using FramePlace = std::function<QRect(const QRect& frame, const QRect& inside)>;

// The window manager frames a window only once it shows. A window placed before its native window
// is made stands by its frame where it was placed; the window is then watched until the window
// manager has framed it (however late that is) and put where place says, once. With alsoAsItShows
// it is placed as well when it shows, at its final size, taken as its frame.
void placeFrameOnceShown(QWidget* window, const FramePlace& place, bool alsoAsItShows = false);

// Opens a remembered window at its stored place, in twips: the frame's top left corner at left,
// top, the inside width by height; a shown window is moved there. A place whose title bar would
// lie off the available screen is moved onto it (the size kept where it fits); a place that fits
// is kept exactly.
void placeRememberedWindow(QWidget* window, int left, int top, int width, int height);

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
