#include "catalogue/ExerciseCopy.h"

#include "platform/Database.h"

namespace catalogue {
namespace {

QVariant cell(const QString& text) { return text.trimmed().isEmpty() ? QVariant() : QVariant(text); }

} // namespace

bool copyToMyExercises(platform::Database& db, const ExerciseCells& cells, platform::DbError* error)
{
    const bool ok = db.execute(
        QStringLiteral("INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Amount, Pace, Sets, Reps, "
                       "Calories, RecordTypeID) "
                       "SELECT coalesce(max(ActivityID), 0) + 1, ?, ?, ?, ?, ?, ?, ?, 2 FROM activities_list"),
        {cell(cells.description), cell(cells.minutes), cell(cells.amount), cell(cells.pace), cell(cells.sets),
         cell(cells.reps), cell(cells.calories)});
    if (!ok && error)
        *error = db.lastError();
    return ok;
}

} // namespace catalogue
