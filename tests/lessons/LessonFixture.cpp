#include "LessonFixture.h"

#include "lessons/Lessons.h"
#include "lessons/ProgramFolder.h"
#include "lessons/TutorialMain.h"
#include "lessons/TutorialPage.h"
#include "lessons/TutorialState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

const LessonCase AllLessons[5] = {
    {1, lessons::basLesson1, 8, "Trimlog Vexa: Introduction and Feature Overview"},
    {2, lessons::basLesson2, 8, "Trimlog Vexa: Working with the Calendar"},
    {3, lessons::basLesson3, 9, "Trimlog Vexa: Logging Your Meals with the Journal"},
    {4, lessons::basLesson4, 9, "Trimlog Vexa: Logging Your Exercises with the Journal"},
    {5, lessons::basLesson5, 13, "Trimlog Vexa: Adding Foods, Tracking Nutrients, and Creating Recipes"},
};

namespace {

void writeProgram(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("Cannot write %s", qPrintable(path));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

LessonTest::LessonTest()
{
    lessons::resetTutorialState();
    lessons::setProgramFolder(programs.path());
    writeProgram(programPath(QStringLiteral("lessonpick")));
    for (int n = 1; n <= 5; ++n)
        writeProgram(programPath(QStringLiteral("lesson%1").arg(n)));
}

LessonTest::~LessonTest()
{
    lessons::resetTutorialState();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    lessons::setProgramFolder({});
}

lessons::frmTutorial& LessonTest::start(const lessons::Lesson& lesson)
{
    window = lessons::Main(lesson);
    if (!window)
        qFatal("The lesson did not start");
    return *window;
}

void LessonTest::removePrograms()
{
    QDir dir(programs.path());
    for (const QString& name : dir.entryList(QDir::Files))
        dir.remove(name);
}

QString LessonTest::programPath(const QString& name) const { return programs.path() + u'/' + name; }

int LessonTest::visibleStep() const
{
    int step = 0;
    for (int k = 0; k < window->FraTutorial.size(); ++k) {
        if (!window->FraTutorial.at(k)->isVisible())
            continue;
        if (step != 0)
            return 0;
        step = k + 1;
    }
    return step;
}

bool LessonTest::windowGone()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.isNull();
}

void LessonTest::clickNext() { QTest::mouseClick(window->cmdNext, Qt::LeftButton); }

void LessonTest::clickBack() { QTest::mouseClick(window->cmdBack, Qt::LeftButton); }
