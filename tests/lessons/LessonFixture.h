#pragma once

#include <gtest/gtest.h>

#include "lessons/LessonContent.h"
#include "lessons/Lessons.h"
#include "lessons/TutorialPage.h"
#include "lessons/TutorialSound.h"
#include "lessons/frmTutorial.h"
#include "platform/LaunchRecorder.h"
#include "support/TempFolders.h"

#include <QPointer>
#include <QTemporaryDir>

// The five lessons with what each should show.
struct LessonCase {
    int number;
    lessons::Lesson (*content)();
    int steps;
    const char* caption;
};
extern const LessonCase AllLessons[5];

// A lesson started as its program starts it, in its own folders: a data folder for the error
// log, the build's shipped pictures, and a program folder that holds the selector and the
// lessons (as empty executable files: the launcher only records them).
class LessonTest : public ::testing::Test {
protected:
    LessonTest();
    ~LessonTest() override;

    lessons::frmTutorial& start(const lessons::Lesson& lesson);
    // Empties the program folder, as when the selector is not installed.
    void removePrograms();
    QString programPath(const QString& name) const;

    // The step shown: the one visible page, 0 when none or several are.
    int visibleStep() const;
    // Lets a closed window go; true when it is gone.
    bool windowGone();

    void clickNext();
    void clickBack();

    testsupport::TempFolders folders;
    QTemporaryDir programs;
    platform::LaunchRecorder launches;
    lessons::SoundRecorder sounds;
    QPointer<lessons::frmTutorial> window;
};
