#include "shell/Tutorials.h"

#include <QCoreApplication>

namespace shell {
namespace {

QString& pathOverride()
{
    static QString path;
    return path;
}

} // namespace

QString tutorialSelectorPath()
{
    if (!pathOverride().isEmpty())
        return pathOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/lessonpick");
}

platform::LaunchResult LaunchTutorials() { return platform::OutsidePrograms::startProgram(tutorialSelectorPath()); }

void setTutorialSelectorPath(const QString& path) { pathOverride() = path; }

} // namespace shell
