#include "support/TempFolders.h"

#include "core/CoreState.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <random>

namespace testsupport {
namespace {

QString writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("Cannot write the test file %s", qPrintable(path));
    return path;
}

} // namespace

TempFolders::TempFolders(Shipped shipped)
{
    if (!m_root.isValid())
        qFatal("Cannot create a temporary folder");
    QDir().mkpath(dataDir());
    // As the program makes it: closed to other users.
    QFile::setPermissions(dataDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (shipped == Shipped::Temporary) {
        m_shippedDir = m_root.filePath(QStringLiteral("shipped"));
        QDir().mkpath(m_shippedDir);
    } else {
        m_shippedDir = QStringLiteral(TRIMLOG_TEST_SHIPPED_DIR);
    }
    core::resetCoreState();
    platform::Paths::setDataDir(dataDir());
    platform::Paths::setShippedDir(m_shippedDir);
}

// The core's state goes first: MainDB may hold a file in this folder.
TempFolders::~TempFolders()
{
    core::resetCoreState();
    platform::Paths::reset();
}

QString TempFolders::dataDir() const { return m_root.filePath(QStringLiteral("trimlog")); }

QString TempFolders::shippedDir() const { return m_shippedDir; }

QString TempFolders::writeDataFile(const QString& name, const QByteArray& content) const
{
    return writeFile(dataDir() + u'/' + name, content);
}

QString TempFolders::writeShippedFile(const QString& name, const QByteArray& content) const
{
    if (m_shippedDir == QStringLiteral(TRIMLOG_TEST_SHIPPED_DIR))
        qFatal("Tests write only into a temporary shipped folder");
    return writeFile(m_shippedDir + u'/' + name, content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool damagePages(const QString& path, int firstPage, int count)
{
    QByteArray content = readFile(path);
    if (content.size() < 100)
        return false;
    int pageSize = (quint8(content[16]) << 8) | quint8(content[17]);
    if (pageSize == 1)
        pageSize = 65536;
    const qsizetype end = qsizetype(firstPage - 1 + count) * pageSize;
    if (content.size() < end)
        return false;
    std::mt19937 bytes(14);
    for (qsizetype i = qsizetype(firstPage - 1) * pageSize; i < end; ++i)
        content[i] = char(bytes() & 0xFF);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace testsupport
