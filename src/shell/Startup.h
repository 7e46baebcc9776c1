#pragma once

#include <QList>
#include <QString>

namespace shell {

// The program's start: the one-time warnings, the edition switches, the remembered window
// places, the data file opened and brought up to date, the option set, the current profile with
// its colours and target set, the day table, the caches of the journal and the rewards, the
// main window, the notices that belong to an upgraded data file and, last, the tutorial selector
// when the options ask for it. Run again, with Restarting set (and no selector), by the backup,
// the restore and the import once they have unloaded the main window (UnloadMainWindow) and
// closed the data file; Restarting is cleared once the main window shows again, so that a later
// close saves and resets as usual. A restart comes back on the profile
// that was current. Returns with the main window open, or with none when the start ended early.
void Main();

// The restart's first step: sets Restarting, writes what is being typed in the working window
// and the quick journal, and disables the main window until it is unloaded.
void FreezeMainWindow();

// The restart's unload: sets Restarting, closes the main window (so the shut-down only closes
// the tools window) and deletes it at once. Run only from the event loop, once every handler of
// the old windows has returned; Main then runs again.
void UnloadMainWindow();

// The profile to open: the stored id when a real profile has exactly that text as its id, else
// the lowest real id, else "1". ids are the real profiles' ids in ascending order.
QString chooseProfile(const QList<int>& ids, const QString& storedId);
// A profile's colour when it has none stored: by the display's colour count.
int defaultBackColor(double colorCount);

// The texts of the notices shown after an upgrade, by the data file's version before it.
inline constexpr char GenderNoticeTitle[] = "Gender and Birth Date Required";
inline constexpr char GenderLaterTitle[] = "Entering Your Gender and Birth Date";
inline constexpr char MealTypesTitle[] = "New Meal Types Added";
inline constexpr char BackupNoticeTitle[] = "Important Notice About Backup and Restore";

} // namespace shell
