#include "lessons/LessonApp.h"

#include "lessons/TutorialMain.h"
#include "lessons/frmTutorial.h"
#include "lessons/frmLessonPick.h"
#include "platform/FileModes.h"
#include "platform/input/InputSync.h"
#include "platform/input/KeysAfterClicks.h"
#include "platform/input/ReaderKeyCopies.h"
#include "platform/ProgramTitle.h"
#include "platform/ReaderNames.h"
#include "units/NumberText.h"

#include <QApplication>

namespace lessons {

void setUpProgram()
{
    platform::setProgramTitle(QStringLiteral("Trimlog Vexa"));
    platform::installReaderNames(*qApp);
    platform::installInputSync(*qApp);
    platform::keepMenusFromLateAltCopies(*qApp);
    platform::keepKeysAfterClicks(*qApp);
    units::setLocale(QLocale::system());
}

// A window hidden before it closes never counts as the last one closed, so the lesson's end is
// tied to its window itself.
int runLessonWindow(const Lesson& lesson)
{
    const QPointer<frmTutorial> window = Main(lesson);
    if (!window)
        return 1;
    QObject::connect(window, &QObject::destroyed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return QApplication::exec();
}

int runLesson(int argc, char** argv, const Lesson& lesson)
{
    platform::makeNewFilesPrivate();
    QApplication app(argc, argv);
    setUpProgram();
    return runLessonWindow(lesson);
}

int runSelector(int argc, char** argv)
{
    platform::makeNewFilesPrivate();
    QApplication app(argc, argv);
    setUpProgram();
    frmLessonPick selector;
    selector.show();
    return app.exec();
}

} // namespace lessons
