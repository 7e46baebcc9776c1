#pragma once

#include "lessons/LessonContent.h"

// What the programs' mains run: the application set up, then the lesson or the selector.
namespace lessons {

int runLesson(int argc, char** argv, const Lesson& lesson);
int runSelector(int argc, char** argv);

} // namespace lessons
