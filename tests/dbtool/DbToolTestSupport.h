#pragma once

#include "support/QStringPrint.h"

#include "dbtool/BuildError.h"
#include "dbtool/SqlValue.h"
#include "dbtool/SqliteDb.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

// Lets failing checks print the texts they compared.
namespace dbtool::test {

// The source data folder and the shipped folder of this build.
QString sourceDataDir();
QString shippedDir();

// Copies the built tlg2x.dat into dir and gives its path.
QString copyShipped(const QTemporaryDir& dir);

// A data folder of the fixture files under dir: the project's schema and reference rows, plus the
// small foods, exercises, samples and food-update files of tests/dbtool/fixtures.
QString makeFixtureData(const QString& dir);
// Writes (or replaces) one file of a data folder.
void writeFile(const QString& dataDir, const QString& relativePath, const QByteArray& content);

// Single values of a query's first row (NULL when there is none).
SqlValue scalar(SqliteDb& db, const QString& sql);
qint64 integer(SqliteDb& db, const QString& sql);
double real(SqliteDb& db, const QString& sql);
QString text(SqliteDb& db, const QString& sql);
// The query's first column over all rows, as text.
QStringList column(SqliteDb& db, const QString& sql);

struct ColumnInfo {
    QString name;
    QString type;
};
QList<ColumnInfo> tableColumns(SqliteDb& db, const QString& table);

// Room for the rounding to a whole number.
constexpr double kWhole = 0.5 + 1e-9;

} // namespace dbtool::test
