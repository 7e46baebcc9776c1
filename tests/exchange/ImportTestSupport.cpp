/*
 * Builds the temporary data folder the import tests run over and reads back what an import left in
 * it. The constructor sets process-wide state and installs the data files, and sourceFolder then
 * adds a folder to import from. The readers open the files anew on each call, so they see only
 * what has reached the disk.
 */
#include "ImportTestSupport.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "support/FixtureFiles.h"

#include <QDir>
#include <QFile>

namespace importtest {
namespace {

QStringList logTexts(const QString& path)
{
    QStringList texts;
    const QString content = QString::fromUtf8(testsupport::readFile(path));
    for (const QString& line : content.split(QStringLiteral("\n"), Qt::SkipEmptyParts)) {
        QString text = line;
        text.remove(QLatin1Char('\r'));
        // The first " - " ends the prefix, so "x - a - b" gives "a - b"; a line without one is
        // kept whole.
        const int dash = text.indexOf(QStringLiteral(" - "));
        texts << (dash < 0 ? text : text.mid(dash + 3));
    }
    return texts;
}

void copyFixture(const QString& version, const QString& to)
{
    // QFile::copy does not overwrite, so a copy from an earlier call has to go first.
    QFile::remove(to);
    if (!QFile::copy(testsupport::fixtureFile(QStringLiteral("tlg-%1.dat").arg(version)), to))
        qFatal("Cannot copy the test data file of version %s", qPrintable(version));
    // The copy takes over the fixture's permissions, and a read-only fixture would leave a file no
    // test could change.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

ImportFolders::ImportFolders()
{
    core::mainState().ErrorLogPath = core::errorLogFile();
    core::options().UomID = 1;
    testsupport::installDataFixture(folders, QStringLiteral("2.7"));
    copyFixture(QStringLiteral("2.7"), QDir(folders.shippedDir()).filePath(QStringLiteral("tlg2x.dat")));
}

QString ImportFolders::sourceFolder(const QString& version) const
{
    const QString folder = QDir(folders.dataDir()).filePath(QStringLiteral("old"));
    QDir().mkpath(folder);
    copyFixture(version, QDir(folder).filePath(QStringLiteral("tlg.dat")));
    return folder;
}

QVariantList ImportFolders::column(const QString& sql) const
{
    platform::Database db;
    QVariantList values;
    // A failed open or query gives an empty list, just as a query without rows does.
    if (!db.open(core::mainDbFile(), platform::OpenMode::ReadOnlyFile).ok())
        return values;
    if (const auto rows = db.query(sql)) {
        for (const QVariantList& row : rows->rows)
            values << row.value(0);
    }
    return values;
}

QVariant ImportFolders::value(const QString& sql) const { return column(sql).value(0); }

QStringList ImportFolders::importLog() const { return logTexts(platform::Paths::dataFile(QStringLiteral("import_log.txt"))); }

QStringList ImportFolders::errorLog() const { return logTexts(core::errorLogFile()); }

} // namespace importtest
