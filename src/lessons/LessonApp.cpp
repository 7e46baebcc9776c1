#include "lessons/LessonApp.h"

#include "lessons/TutorialMain.h"
#include "lessons/frmTutorial.h"
#include "lessons/frmLessonPick.h"
#include "platform/ReaderNames.h"
#include "units/NumberText.h"

#include <QApplication>

namespace lessons {
namespace {

void setUp(QApplication& app)
{
    platform::installReaderNames(app);
    QApplication::setApplicationDisplayName(QStringLiteral("Trimlog Vexa"));
    units::setLocale(QLocale::system());
}

} // namespace

int runLesson(int argc, char** argv, const Lesson& lesson)
{
    QApplication app(argc, argv);
    setUp(app);
    if (!Main(lesson))
        return 1;
    return app.exec();
}

int runSelector(int argc, char** argv)
{
    QApplication app(argc, argv);
    setUp(app);
    frmLessonPick selector;
    selector.show();
    return app.exec();
}

} // namespace lessons
