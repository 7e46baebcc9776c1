#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace platform {
class DataSource;
}

// The one way on for a close held back because what a window holds cannot be stored: a read-only
// data file, a full disk, another program's lock. The user is told what could not be stored and
// why, and chooses: try again, close without it, or stay. Nothing is dropped without that choice.
namespace core {

// What a window holds that its close stores first.
struct HeldEntry {
    // Stores it: true when stored, or when nothing was pending. A text that is no value of its
    // field is refused with its own message, as on any leave.
    std::function<bool()> store;
    // Names it for the question, as "the weight 152.3 for 3/5/2004".
    std::function<QString()> what;
    // Throws it away: the stored values show again and nothing is pending.
    std::function<void()> drop;
};

// Runs entry.store; a write that fails meanwhile is not told as it happens (ShowSaveError notes
// it) but asked about once: Try Again stores again, Close Without Saving drops it, Stay keeps it.
// closing names what closes ("the program", a window's title). True when the close may go on
// (stored, or dropped by the user's choice); false when the window stays.
bool storeBeforeClose(const HeldEntry& entry, const QString& closing);

// A window's change of the rows it shows (another list or group, a search, New) stores what is
// typed in them first, as its close does. Refused or failed, the change is held back and says why,
// however often it was said; the caller keeps the rows and the boxes as shown. True when the change
// may go on.
bool storeBeforeRowsChange(const HeldEntry& entry);

// While storeBeforeClose stores: keeps the reason of a failed write for its question and answers
// true. Elsewhere false: the caller tells the failure itself.
bool noteFailureForClose(const QString& reason);

// What a window's bound grids and boxes hold, for the question above: as the window names it by
// its values (nameHeldEntries), else "what you typed in <title>".
QString typedIn(const QWidget* window);
// How a window names what its bound controls hold by their values, as the main window names a
// weight ("the goal 125 for Ann"); an empty name falls back to the window's title.
void nameHeldEntries(QWidget* window, std::function<QString()> name);
// What the grids and boxes bound to these sources hold: each writes its pending edits in turn,
// and dropping throws them all away. Named typedIn(window).
HeldEntry heldIn(const QWidget* window, const QList<platform::DataSource*>& sources);

// Every window whose grids and boxes are bound to the data file asks the question above when its
// close cannot write them (platform::DataSource's close). Installed once per program.
void askBeforeDroppingBoundEdits();

} // namespace core
