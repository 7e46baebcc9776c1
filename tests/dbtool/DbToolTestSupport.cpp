#include "DbToolTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace dbtool::test {
namespace {

void copyFile(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw BuildError(QStringLiteral("test set-up: cannot copy %1 to %2").arg(from, to));
}

} // namespace

QString sourceDataDir() { return QStringLiteral(TRIMLOG_TEST_SOURCE_DIR "/data"); }

QString shippedDir() { return QStringLiteral(TRIMLOG_TEST_SHIPPED_DIR); }

QString copyShipped(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("tlg2x.dat"));
    copyFile(QDir(shippedDir()).filePath(QStringLiteral("tlg2x.dat")), path);
    return path;
}

QString makeFixtureData(const QString& dir)
{
    const QString data = QDir(dir).filePath(QStringLiteral("data"));
    const QDir source(sourceDataDir());
    copyFile(source.filePath(QStringLiteral("schema.sql")), QDir(data).filePath(QStringLiteral("schema.sql")));
    for (const char* table : {"meal_types", "uom", "genders", "nutrients", "version_info"}) {
        const QString name = QStringLiteral("rows/%1.csv").arg(QLatin1String(table));
        copyFile(source.filePath(name), QDir(data).filePath(name));
    }
    const QDir fixtures(QStringLiteral(TRIMLOG_TEST_SOURCE_DIR "/tests/dbtool/fixtures"));
    QDirIterator it(fixtures.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        copyFile(path, QDir(data).filePath(fixtures.relativeFilePath(path)));
    }
    return data;
}

void writeFile(const QString& dataDir, const QString& relativePath, const QByteArray& content)
{
    const QString path = QDir(dataDir).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw BuildError(QStringLiteral("test set-up: cannot write %1").arg(path));
}

SqlValue scalar(SqliteDb& db, const QString& sql)
{
    SqliteStatement query = db.prepare(sql);
    return query.step() ? query.value(0) : sqlNull();
}

qint64 integer(SqliteDb& db, const QString& sql)
{
    SqliteStatement query = db.prepare(sql);
    return query.step() ? query.integer(0) : -999999;
}

double real(SqliteDb& db, const QString& sql)
{
    SqliteStatement query = db.prepare(sql);
    return query.step() ? query.real(0) : -999999.0;
}

QString text(SqliteDb& db, const QString& sql)
{
    SqliteStatement query = db.prepare(sql);
    return query.step() ? query.text(0) : QStringLiteral("<no row>");
}

QStringList column(SqliteDb& db, const QString& sql)
{
    SqliteStatement query = db.prepare(sql);
    QStringList values;
    while (query.step())
        values << (query.isNull(0) ? QStringLiteral("<null>") : query.text(0));
    return values;
}

QList<ColumnInfo> tableColumns(SqliteDb& db, const QString& table)
{
    SqliteStatement query = db.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
    query.bind(1, table);
    QList<ColumnInfo> columns;
    while (query.step())
        columns << ColumnInfo {query.text(0), query.text(1)};
    return columns;
}

} // namespace dbtool::test
