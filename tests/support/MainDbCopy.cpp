#include "support/MainDbCopy.h"

#include "core/MainDb.h"
#include "platform/Paths.h"

#include <QFile>

#include <cstdio>

namespace testsupport {

bool openMainDbCopy()
{
    const QString source = platform::Paths::shippedFile(QStringLiteral("tlg2x.dat"));
    const QString target = core::mainDbFile();
    QFile::remove(target);
    if (!QFile::copy(source, target)) {
        std::fprintf(stderr, "Cannot copy %s to %s\n", qPrintable(source), qPrintable(target));
        return false;
    }
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    const platform::OpenResult result = core::openMainDB();
    if (!result.ok())
        std::fprintf(stderr, "Cannot open %s: %s\n", qPrintable(target), qPrintable(result.message));
    return result.ok();
}

} // namespace testsupport
