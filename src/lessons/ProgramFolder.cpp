#include "lessons/ProgramFolder.h"

#include <QCoreApplication>

namespace lessons {
namespace {

QString& folderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString programFolder()
{
    return folderOverride().isEmpty() ? QCoreApplication::applicationDirPath() : folderOverride();
}

QString selectorProgram() { return programFolder() + QStringLiteral("/lessonpick"); }

QString lessonProgram(int lesson) { return programFolder() + QStringLiteral("/lesson%1").arg(lesson); }

void setProgramFolder(const QString& folder) { folderOverride() = folder; }

} // namespace lessons
