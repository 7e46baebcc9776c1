#pragma once

#include "support/TempFolders.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace importtest {

// Every import test runs over a temporary data folder whose data file is the 2.7 test file, with
// the same file standing in for the shipped empty data file, and an error log.
class ImportFolders {
public:
    ImportFolders();

    // A folder "old" in the data folder holding the test file of that version as its tlg.dat.
    QString sourceFolder(const QString& version) const;
    // The first column of every row of a query on the data file, read on a connection of its own.
    QVariantList column(const QString& sql) const;
    QVariant value(const QString& sql) const;
    // The import log's texts, without the date and time in front.
    QStringList importLog() const;
    QStringList errorLog() const;

    testsupport::TempFolders folders{testsupport::TempFolders::Shipped::Temporary};
};

} // namespace importtest
