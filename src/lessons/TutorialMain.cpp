#include "lessons/TutorialMain.h"

#include "core/Logs.h"
#include "lessons/LessonLook.h"
#include "lessons/ProgramFolder.h"
#include "lessons/TutorialPage.h"
#include "lessons/TutorialSound.h"
#include "lessons/TutorialState.h"
#include "lessons/frmTutorial.h"
#include "platform/Modal.h"
#include "platform/OutsidePrograms.h"
#include "platform/Paths.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace lessons {
namespace {

constexpr double FallbackColors = 256;

frmTutorial* window() { return tutorialState().Tutorial.data(); }

void showFirstStep(frmTutorial& w)
{
    w.FraTutorial.first()->show();
    w.lblPageTitle->setText(w.lesson().FirstTitle());
}

void setPageVisible(frmTutorial& w, int step, bool visible)
{
    if (step >= 1 && step <= w.FraTutorial.size())
        w.FraTutorial.at(step - 1)->setVisible(visible);
}

void forward(frmTutorial& w)
{
    TutorialState& s = tutorialState();
    s.CurrentStep += 1;
    if (s.CurrentStep == s.NumSteps)
        w.cmdNext->setText(QStringLiteral("&Finish"));
    if (s.CurrentStep > s.NumSteps) {
        w.hide();
        UnloadTutorial();
        return;
    }
    ShowStep(NextStep(s.CurrentStep - 1));
}

void back(frmTutorial& w)
{
    TutorialState& s = tutorialState();
    // Coming back from the last page the button gets its usual caption again.
    if (s.CurrentStep == s.NumSteps)
        w.cmdNext->setText(QStringLiteral("&Next >"));
    if (s.CurrentStep == 1) {
        w.hide();
        StartSelector();
        UnloadTutorial();
        return;
    }
    ShowStep(PrevStep(s.CurrentStep));
    s.CurrentStep -= 1;
}

} // namespace

QPointer<frmTutorial> Main(const Lesson& lesson)
{
    TutorialState& s = tutorialState();
    s.ErrorLogPath = core::errorLogFile();
    s.NumSteps = lesson.StepCount();
    s.CurrentStep = 1;
    auto* w = new frmTutorial(lesson);
    w->setAttribute(Qt::WA_DeleteOnClose);
    s.Tutorial = w;
    w->show();
    if (w->FraTutorial.isEmpty()) {
        platform::Modal::messageBox(QStringLiteral("An error occurred while trying to start the tutorial."));
        return w;
    }
    showFirstStep(*w);
    if (GetNumColors(w->screen()) <= FallbackColors)
        SetLowColourLook(*w);
    return w;
}

void Navigate(Direction direction)
{
    frmTutorial* w = window();
    if (!w)
        return;
    if (direction == Direction::Forward)
        forward(*w);
    else
        back(*w);
}

int NextStep(int step) { return step == tutorialState().NumSteps ? step : step + 1; }

int PrevStep(int step) { return step == 1 ? step : step - 1; }

void ShowStep(int step)
{
    frmTutorial* w = window();
    if (!w || step < 1 || step > w->FraTutorial.size())
        return;
    const int last = int(w->FraTutorial.size());
    w->cmdNext->show();
    w->cmdCancel->show();
    w->lblPageTitle->setText(w->lesson().pages.at(step - 1).title);
    setPageVisible(*w, step, true);
    if (step > 1)
        setPageVisible(*w, step - 1, false);
    if (step < last)
        setPageVisible(*w, step + 1, false);
    if (step == last) {
        w->cmdNext->hide();
        PlaySoundFile(closingSoundFile());
    }
}

void LeaveLesson()
{
    StartSelector();
    UnloadTutorial();
}

bool StartSelector() { return platform::OutsidePrograms::startProgram(selectorProgram()).ok(); }

void UnloadTutorial()
{
    if (frmTutorial* w = window())
        w->close();
}

double GetNumColors(const QScreen* screen)
{
    if (!screen || screen->depth() <= 0) {
        LogError(QStringLiteral("basMain"), QStringLiteral("GetNumColors"),
                 QStringLiteral("The colour depth of the screen could not be read."));
        return FallbackColors;
    }
    return std::pow(2.0, screen->depth());
}

void SetLowColourLook(frmTutorial& window)
{
    window.setBackColor(look::LowColorBack);
    for (QLabel* caption : window.pnlCaption)
        setBackColor(caption, look::LowColorBack);
}

void LogError(const QString& moduleName, const QString& procedureName, const QString& description)
{
    core::AppendLogLine(tutorialState().ErrorLogPath,
                        moduleName + QStringLiteral(", ") + procedureName + QStringLiteral(", ") + description);
}

QString closingSoundFile() { return platform::Paths::shippedFile(QStringLiteral("chord1.wav")); }

} // namespace lessons
