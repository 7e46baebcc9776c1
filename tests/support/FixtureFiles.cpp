#include "support/FixtureFiles.h"

#include "support/TempFolders.h"

#include <QDir>
#include <QFile>

namespace testsupport {
namespace {

QString copyInto(const QString& from, const QString& to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to))
        qFatal("Cannot copy the test file %s", qPrintable(from));
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return to;
}

} // namespace

QString fixtureFile(const QString& name) { return QDir(QStringLiteral(TRIMLOG_TEST_FIXTURES_DIR)).filePath(name); }

QString installDataFixture(const TempFolders& folders, const QString& version)
{
    return copyInto(fixtureFile(QStringLiteral("tlg-%1.dat").arg(version)),
                    QDir(folders.dataDir()).filePath(QStringLiteral("tlg.dat")));
}

QString installFoodUpdateFixture(const TempFolders& folders)
{
    if (folders.shippedDir() == QStringLiteral(TRIMLOG_TEST_SHIPPED_DIR))
        qFatal("Tests write only into a temporary shipped folder");
    return copyInto(fixtureFile(QStringLiteral("foodexer1.dat")),
                    QDir(folders.shippedDir()).filePath(QStringLiteral("foodexer1.dat")));
}

} // namespace testsupport
