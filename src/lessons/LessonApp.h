#pragma once

#include "lessons/LessonContent.h"

// What the programs' mains run: the application set up, then the lesson or the selector.
namespace lessons {

int runLesson(int argc, char** argv, const Lesson& lesson);
int runSelector(int argc, char** argv);

// The program's title for boxes without one, names for screen readers, and the system's locale.
// No display name is set, so the desktop shows each window's own caption as its title.
void setUpProgram();
// Shows the lesson and runs the application until the lesson's window is gone: a lesson left by
// any way (Exit, Back on step 1, the close box) ends its program.
int runLessonWindow(const Lesson& lesson);

} // namespace lessons
