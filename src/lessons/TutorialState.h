#pragma once

#include <QPointer>
#include <QString>

namespace lessons {

class frmTutorial;

// The engine's program-wide values. One lesson runs as one process, so there is one of each.
struct TutorialState {
    int NumSteps = 0;    // taken once at start-up from the lesson's StepCount
    int CurrentStep = 0; // the step shown, 1 to NumSteps
    QString ErrorLogPath; // empty until the start-up sets it: lines are lost before then
    QPointer<frmTutorial> Tutorial; // the lesson's one window
};

TutorialState& tutorialState();
// Clears the state and closes the window (tests).
void resetTutorialState();

} // namespace lessons
