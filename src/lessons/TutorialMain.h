#pragma once

#include "lessons/LessonContent.h"

#include <QPointer>
#include <QString>

class QScreen;
class QWidget;

// The engine every lesson runs on: start-up, paging, leaving for the selector, the colour check
// and the error log. Printing a page is in TutorialPrint.h.
namespace lessons {

class frmTutorial;

enum class Direction { Forward = 1, Back = 2 };

// Start-up: shows the lesson's window on step 1 and returns it. Once shown, everything runs
// from the window's events. A lesson without pages shows a message and leaves the window as
// far as it got.
QPointer<frmTutorial> Main(const Lesson& lesson);

// Moves one step; Back from step 1 leaves for the selector, Next past the last step ends the
// lesson. Does nothing without a window.
void Navigate(Direction direction);
int NextStep(int step);
int PrevStep(int step);
// Shows the step's page and title; the last step hides Next and plays the closing sound.
void ShowStep(int step);

// The Exit button: starts the selector and ends the lesson, whether or not the selector started.
void LeaveLesson();
// Starts the tutorial selector beside the lesson without waiting; false when it did not start.
bool StartSelector();
// Closes the window; with no window left the program ends.
void UnloadTutorial();

// The number of colours the screen shows; 256 (and a line in the error log) when it can't be
// read.
double GetNumColors(const QScreen* screen);
// The look for screens of 256 colours or fewer: light yellow where the window's blue would be.
void SetLowColourLook(frmTutorial& window);

// Appends "<date and time> - <module>, <procedure>, <description>" to the error log.
void LogError(const QString& moduleName, const QString& procedureName, const QString& description);

// The closing sound.
QString closingSoundFile();

} // namespace lessons
