#include "lessons/Lessons.h"

namespace lessons {

QList<Lesson> allLessons() { return {basLesson1(), basLesson2(), basLesson3(), basLesson4(), basLesson5()}; }

} // namespace lessons
