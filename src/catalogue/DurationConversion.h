#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace platform {
class Database;
}

// Reading and writing the durations of the one-time conversion to plain minutes.
namespace catalogue {

struct CatalogueDuration {
    QString ActivityDesc;
    QString Duration; // as stored, as text
    qint64 ActivityID = 0;
};

struct EntryDuration {
    QDate ThisDate;
    QString ActivityDesc;
    QString Duration;
    qint64 PersonID = 0;
    qint64 RecordID = 0;
    qint64 ActivityID = 0;
};

// A stored duration as text ("" for none; 30.0 as "30").
QString durationText(const QVariant& stored);

// The sample profiles' entries (PersonID < 0) in activities and activities_sample get their
// proposed minutes without review; a duration that cannot be read, and a failing row, are left
// as they are.
void convertSampleDurations(platform::Database& db);

// Every catalogue exercise (ActivityID <> 0) by description; every real profile's entry whose
// exercise is in the catalogue, latest first. A table that cannot be read gives no rows.
QList<CatalogueDuration> readCatalogueDurations(platform::Database& db);
QList<EntryDuration> readEntryDurations(platform::Database& db);

// Writes the reviewed minutes (one text per row, in the same order) in one transaction, so that
// a failure leaves every duration as it was. progress(table, done) follows each row. False, with
// the reason, when a text is no number or a statement fails.
bool writeDurations(platform::Database& db, const QList<CatalogueDuration>& exercises,
                    const QStringList& exerciseMinutes, const QList<EntryDuration>& entries,
                    const QStringList& entryMinutes, const std::function<void(int table, int done)>& progress,
                    QString* error);

} // namespace catalogue
