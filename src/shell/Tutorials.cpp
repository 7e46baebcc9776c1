#include "shell/Tutorials.h"

#include <QCoreApplication>

namespace shell {

QString tutorialSelectorPath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/lessonpick"); }

platform::LaunchResult LaunchTutorials() { return platform::OutsidePrograms::startProgram(tutorialSelectorPath()); }

} // namespace shell
