#pragma once

#include <QString>

#include <functional>

namespace shell {

// The two one-time warnings of the start-up about programs known to disturb this one. Each is
// made once: its stored value ("CheckForConflicts1", "CheckForConflicts2") becomes "0" when no
// warning is needed or the user chose not to be warned again. A Yes opens the support page and
// ends the program (EndProgram), leaving the value empty so that the warning comes back.
void CheckForConflicts();

// Whether a top-level window with exactly this title is open. The desktop does not let a
// program list other programs' windows, so by default none is ever found; tests install a
// finder. An empty function puts the default back.
bool IsWindowOpen(const QString& title);
void setWindowFinder(std::function<bool(const QString& title)> finder);

// The two support pages' paths on the product's site.
inline constexpr char VideoSupportPage[] = "/vexa_support_video_problem.htm";
inline constexpr char GuardDogSupportPage[] = "/vexa_support_guard_dog.htm";

} // namespace shell
