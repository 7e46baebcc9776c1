#pragma once

#include "support/QStringPrint.h"
#include "support/FixedClock.h"
#include "support/TempFolders.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <ostream>

// Failing checks print the texts and values they compared.
inline void PrintTo(const QVariant& value, std::ostream* out)
{
    *out << (value.isNull() ? std::string("NULL") : value.toString().toStdString()) << " (" << value.typeName() << ')';
}

namespace testsupport {

// Watches the progress window: how many were shown, and the bar's filling at each repaint.
class MeterWatch : public QObject {
public:
    MeterWatch();
    ~MeterWatch() override;

    int shown = 0;
    QList<double> percents;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A test on one of the data files of older versions: its own data folder with the error log
// switched on, a temporary shipped folder holding the small food update file, and the clock fixed
// at 1 June 2024, 9:30 AM.
class DataFileTest : public ::testing::Test {
protected:
    DataFileTest();

    // Copies the data file of that version in as tlg.dat and opens MainDB on it.
    void openDataFile(const QString& version);
    QString dataFile() const;

    // One value of a query on MainDB; an invalid QVariant for no row.
    QVariant value(const QString& sql) const;
    // The first column of every row.
    QVariantList column(const QString& sql) const;

    // The lines of a log in the data folder without their line ends; none when it is missing.
    QStringList logLines(const QString& name) const;
    // A process-log or error-log line as written now.
    static QString logLine(const QString& text);

    TempFolders folders{TempFolders::Shipped::Temporary};
    FixedClock clock{QDate(2024, 6, 1), QTime(9, 30)};
    MeterWatch meter;
};

} // namespace testsupport
