#include "lessons/LessonApp.h"

int main(int argc, char** argv) { return lessons::runSelector(argc, argv); }
