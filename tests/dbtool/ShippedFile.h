#pragma once

#include "dbtool/SqliteStatement.h"

#include <QString>
#include <QStringList>

struct sqlite3;

namespace dbtool::test {

// One database file of this build's shipped folder, opened read-only so that no test can change
// what the program ships. Failures throw BuildError.
class ShippedFile {
public:
    explicit ShippedFile(const QString& name);
    ~ShippedFile();
    ShippedFile(const ShippedFile&) = delete;
    ShippedFile& operator=(const ShippedFile&) = delete;

    // Makes another shipped file readable under the schema name (read-only as well).
    void attach(const QString& name, const QString& schema);

    SqliteStatement prepare(const QString& sql);
    // The first column of the first row as a whole number, or -999999 when there is no row.
    qint64 integer(const QString& sql);
    // The first column over all rows as text, "<null>" for NULL.
    QStringList column(const QString& sql);

private:
    sqlite3* m_db = nullptr;
};

} // namespace dbtool::test
