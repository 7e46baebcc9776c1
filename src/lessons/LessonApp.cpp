#include "lessons/LessonApp.h"

#include "lessons/TutorialMain.h"
#include "lessons/frmTutorial.h"
#include "lessons/frmLessonPick.h"
#include "units/NumberText.h"

#include <QApplication>

namespace lessons {
namespace {

void setUp()
{
    QApplication::setApplicationDisplayName(QStringLiteral("Trimlog Vexa"));
    units::setLocale(QLocale::system());
}

} // namespace

int runLesson(int argc, char** argv, const Lesson& lesson)
{
    QApplication app(argc, argv);
    setUp();
    if (!Main(lesson))
        return 1;
    return app.exec();
}

int runSelector(int argc, char** argv)
{
    QApplication app(argc, argv);
    setUp();
    frmLessonPick selector;
    selector.show();
    return app.exec();
}

} // namespace lessons
