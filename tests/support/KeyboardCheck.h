#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace tests {

// An access key (Alt+letter) a window answers to, and what holds it ("menu Tools",
// "button Tips...", "box Weight", "group Display", "page Rewards").
struct AccessKey {
    QChar letter; // upper case
    QString holder;
};

// The access keys a window answers to as it stands: every title of its menu bar (hidden ones
// too: Qt takes a key for each), and every button, captioned box, group box and tab page shown.
QList<AccessKey> accessKeysOf(QWidget* window);

// One line per letter held twice: among the window's keys, or among the shown items of one
// of its menu bar's menus (and their submenus). Qt gives a key held twice to each holder in
// turn, so it works only at every other press.
QStringList accessKeyClashes(QWidget* window);

// The window's controls that take input or start a command as a user sees them: shown,
// enabled, of a size to be seen; no part of another control (a combo's box, a grid's editor).
QList<QWidget*> inputControlsOf(QWidget* window);

// The focus walked through the window (which must be active) from the control holding it by
// Tab (Ctrl+Tab out of a grid, as Qt's convention is) round to it again, then back by
// Shift+Tab (Ctrl+Shift+Tab out of a grid). One line for each control not reached (a group of
// radio buttons is reached at any of its buttons), each stop no user sees, a key that does not
// move the focus on, each stop that takes no input, and a way back that is not the way forward
// reversed; then, from every stop given the focus, for a Tab that does not reach the stop after it
// or a Shift+Tab the one before (a grid left by Tab from its last cell, by Shift+Tab from its first).
QStringList tabChainFaults(QWidget* window);

// One line for each list or grid of a dialog where Escape (nothing being edited) does not reach
// the dialog, as it does from its boxes, which it closes. The dialog is not closed.
QStringList escapeFaults(QWidget* window);

// One line when a dialog's default button, which a Return in its boxes and lists presses, is not
// one that answers it (OK, Start, Next): Qt makes the first auto-default button the default of a
// dialog that names none, and so a Return in Program Options started the new-profile wizard.
QStringList defaultButtonFaults(QWidget* window);

// One line for each tab bar whose scroll arrows (shown when its tabs do not fit) are Tab stops:
// they are the mouse's, and a reader hears nothing useful there.
QStringList tabArrowStops(QWidget* window);

// One line for each control the focus reaches, by Tab or a click (a read-only box too, and one
// disabled for now, which a reader reads as it stands), that a screen reader cannot name: no name with a letter or digit ("?", "...", none) or a unit alone
// ("lbs.", "in."), and for a combo box (read as its current item) no caption. A grid the user
// types into has its cell editors opened on the current row, one of each kind, and judged alike.
QStringList namelessControls(QWidget* window);

// One line when the window, as it stands when opened, holds the keys where a user cannot use them:
// on a control no one sees, that takes no input or that a reader cannot name (a button that only
// parks the focus), or on nothing while it has controls to use. To be judged before anything else
// moves the focus.
QStringList openingFocusFaults(QWidget* window);

// One line for each way a choice the keys make in the list box (a combo box or a data combo),
// with the waiting events run, leaves the keys where a user cannot go on from them: on nothing, on
// a control no one sees, that takes no input or that a reader cannot name, a reader told of another
// control than the one holding them, or a Tab after it that does not reach the control Tab from
// the box reaches. The doors: Down on a combo box, and the box's list opened by Alt+Down, Down and
// Return (Up for both from the last item). Each choice is put back as it stood, and the focus.
QStringList choiceFaults(QWidget* window, QWidget* box);

// One line for each grid holding rows whose cells a reader cannot tell apart: a column it is told
// of with no caption and nothing in any row, and, along the first row by Tab from its first shown
// column, a cell the keys stop at that the reader hears with nothing to say (no text, no caption)
// or as the cell it heard before. The grid's place and the window's focus are put back.
QStringList gridCellFaults(QWidget* window);

// One line for each text a reader hears with the "&" that marks an access key in it ("&Profiles"
// for "Profiles"): the name and description of every control and label shown, and of the parts a
// control publishes (a tab bar's tabs).
QStringList misheardTexts(QWidget* window);

// One line for each one-line box holding text whose text a door into it leaves unselected, so
// that what is typed would not replace it: a click, Tab, Shift+Tab, its caption's access key and
// a reader's focus, each from the control before it (after it, for Shift+Tab). Judged at once,
// before anything the door queued has run (a busy program gets the keys in the same batch), and
// again once it has. judged, when given, receives the boxes judged.
QStringList entrySelectionFaults(QWidget* window, QStringList* judged = nullptr);

// The window with every combination of its tab widgets' pages in front in turn (the first
// pages back afterwards); visit is called once for each.
void onEveryPage(QWidget* window, const std::function<void()>& visit);

// A control's name in a finding: its object name (or class) with its caption.
QString controlName(const QWidget* control);

} // namespace tests
