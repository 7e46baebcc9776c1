#include "RawArchive.h"
#include "platform/ZipArchive.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <zip.h>

using platform::ZipArchive;
using testsupport::TempFolders;

TEST(ZipArchive, WritesAndReadsBackNamedFiles)
{
    TempFolders folders;
    const QString source = folders.writeDataFile(QStringLiteral("a.txt"), "alpha");
    const QString archive = QDir(folders.dataDir()).filePath(QStringLiteral("out.zip"));
    ASSERT_TRUE(ZipArchive::create(archive, {{QStringLiteral("a.txt"), source}}).ok());
    EXPECT_EQ(ZipArchive::entries(archive), QStringList{QStringLiteral("a.txt")});

    QDir(folders.dataDir()).mkdir(QStringLiteral("into"));
    const QString into = QDir(folders.dataDir()).filePath(QStringLiteral("into"));
    ASSERT_TRUE(ZipArchive::extract(archive, QStringLiteral("a.txt"), into, QStringLiteral("b.txt")).ok());
    EXPECT_EQ(testsupport::readFile(QDir(into).filePath(QStringLiteral("b.txt"))), QByteArray("alpha"));
}

TEST(ZipArchive, AnEntryNamedOutsideItsFolderIsNeverWritten)
{
    TempFolders folders;
    const QString archive = QDir(folders.dataDir()).filePath(QStringLiteral("evil.zip"));
    writeRawArchive(archive, {{"../evil", "x"}, {"/tmp/evil-abs", "y"}});
    QDir(folders.dataDir()).mkdir(QStringLiteral("into"));
    const QString into = QDir(folders.dataDir()).filePath(QStringLiteral("into"));

    for (const QString& name : {QStringLiteral("../evil"), QStringLiteral("/tmp/evil-abs")}) {
        const platform::ZipResult result = ZipArchive::extract(archive, name, into, QStringLiteral("evil"));
        EXPECT_FALSE(result.ok()) << name.toStdString();
        EXPECT_EQ(result.code, ZIP_ER_INVAL);
    }
    EXPECT_FALSE(ZipArchive::extract(archive, QStringLiteral("evil"), into, QStringLiteral("../evil")).ok());
    EXPECT_FALSE(QFileInfo::exists(QDir(folders.dataDir()).filePath(QStringLiteral("evil"))));
    EXPECT_TRUE(QDir(into).isEmpty());
}

TEST(ZipArchive, MissingEntriesAndForeignFilesAreFailuresWithANumber)
{
    TempFolders folders;
    const QString notZip = folders.writeDataFile(QStringLiteral("not.zip"), "this is no archive");
    const platform::ZipResult unreadable = ZipArchive::extract(notZip, QStringLiteral("tlg.dat"), folders.dataDir(),
                                                               QStringLiteral("x"));
    EXPECT_NE(unreadable.code, 0);
    EXPECT_FALSE(ZipArchive::entries(notZip).has_value());

    const QString archive = QDir(folders.dataDir()).filePath(QStringLiteral("other.zip"));
    writeRawArchive(archive, {{"readme.txt", "hi"}});
    EXPECT_EQ(ZipArchive::extract(archive, QStringLiteral("tlg.dat"), folders.dataDir(), QStringLiteral("x")).code,
              ZIP_ER_NOENT);
    EXPECT_FALSE(QFileInfo::exists(QDir(folders.dataDir()).filePath(QStringLiteral("x"))));
}

TEST(ZipArchive, AnArchiveInAMissingFolderIsNotWritten)
{
    TempFolders folders;
    const QString source = folders.writeDataFile(QStringLiteral("a.txt"), "alpha");
    const QString archive = QDir(folders.dataDir()).filePath(QStringLiteral("no/such/out.zip"));
    EXPECT_NE(ZipArchive::create(archive, {{QStringLiteral("a.txt"), source}}).code, 0);
    EXPECT_FALSE(QFileInfo::exists(archive));
}
