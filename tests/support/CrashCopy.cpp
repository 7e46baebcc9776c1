#include "support/CrashCopy.h"

#include <QFile>

namespace testsupport {

CrashCopy::CrashCopy(const QString& dataFile, platform::StorePause::Step step, int count) : dataFile_(dataFile)
{
    platform::StorePause::arm(step, count, [this](const QString& where) {
        step_ = where;
        for (const QString& suffix : {QString(), QStringLiteral("-journal")}) {
            if (QFile::exists(dataFile_ + suffix))
                QFile::copy(dataFile_ + suffix, path() + suffix);
        }
    });
}

CrashCopy::~CrashCopy() { platform::StorePause::disarm(); }

QString CrashCopy::path() const { return dir_.filePath(QStringLiteral("tlg.dat")); }

} // namespace testsupport
