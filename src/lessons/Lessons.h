#pragma once

#include "lessons/LessonContent.h"

#include <QList>

namespace lessons {

// The content of each lesson (its content module: steps, titles and pages).
Lesson basLesson1(); // introduction and feature overview
Lesson basLesson2(); // working with the calendar
Lesson basLesson3(); // logging meals with the journal
Lesson basLesson4(); // logging exercises with the journal
Lesson basLesson5(); // foods, nutrients and recipes

// The five lessons in order, as the selector lists them.
QList<Lesson> allLessons();

} // namespace lessons
