#pragma once

#include "platform/SqlParams.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform {
class DataSource;
}

// The record sources of the journal windows' bindings. Values from outside the code (the profile's
// id, the day) are bound parameters; everything after ORDER BY is code's own, so the sort command
// can rewrite it and keep the parameters.
namespace journal {

struct RecordSource {
    QString sql;
    platform::SqlParams params;
};

void setRecordSource(platform::DataSource& source, const RecordSource& recordSource);

// The current profile's id as a bound value: a whole number when it is one.
QVariant currentPersonParam();

// The table's columns and no row (no profile has the id -99): the windows' design-time sources.
QString designTimeSource(const QString& table);
// The same for meals or activities of the journal (planned false) or the planner (planned true),
// set while a grid loads its layout.
QString emptyJournalSource(const QString& table, bool planned);

// The profile's rows of every day (no day) or of one day, newest day first.
RecordSource mealsSource(bool planned, const QVariant& person, const std::optional<QDate>& day);
RecordSource activitiesSource(bool planned, const QVariant& person, const std::optional<QDate>& day);
RecordSource notesSource(const QVariant& person, const std::optional<QDate>& day);
RecordSource measurementsSource(const QVariant& person, const std::optional<QDate>& day);
// The day's water row.
RecordSource otherDailyDataSource(const QVariant& person, const QDate& day);

// The lists behind the food and exercise drop-downs: every food but the recipe masters, every
// exercise, by description.
QString mealsListSource();
QString activitiesListSource();

} // namespace journal
