#include "lessons/LessonApp.h"
#include "lessons/Lessons.h"

int main(int argc, char** argv) { return lessons::runLesson(argc, argv, lessons::basLesson3()); }
