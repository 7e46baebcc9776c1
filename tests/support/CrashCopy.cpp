/*
 * Registers a StorePause callback that keeps the step's text and copies whichever of four files
 * exist; one that is absent stays absent in the copy.
 */
#include "support/CrashCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

CrashCopy::CrashCopy(const QString& dataFile, platform::StorePause::Step step, int count) : dataFile_(dataFile)
{
    platform::StorePause::arm(step, count, [this](const QString& where) {
        step_ = where;
        for (const QString& suffix : {QString(), QStringLiteral("-journal")}) {
            if (QFile::exists(dataFile_ + suffix))
                QFile::copy(dataFile_ + suffix, path() + suffix);
        }
        const QDir folder = QFileInfo(dataFile_).absoluteDir();
        for (const QString& name : {QStringLiteral("trimlog.ini"), QStringLiteral("trimlog.ini.pending")}) {
            if (folder.exists(name))
                QFile::copy(folder.filePath(name), dir_.filePath(name));
        }
    });
}

// The armed callback captures this, so it is disarmed before the members it writes to are
// destroyed.
CrashCopy::~CrashCopy() { platform::StorePause::disarm(); }

QString CrashCopy::path() const { return dir_.filePath(QStringLiteral("tlg.dat")); }

} // namespace testsupport
