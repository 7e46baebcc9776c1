#pragma once

#include <QString>

// Where the lessons and their selector find one another: the folder that holds the running
// program, as installed side by side in the same bin folder.
namespace lessons {

QString programFolder();
// The selector's and a lesson's programs in that folder.
QString selectorProgram();
QString lessonProgram(int lesson);

// Test seam; an empty folder goes back to the running program's own.
void setProgramFolder(const QString& folder);

} // namespace lessons
