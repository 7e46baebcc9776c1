#pragma once

#include "platform/DbError.h"

#include <QString>

namespace platform {
class Database;
}

// Copying a catalogue exercise into the user's own list.
namespace catalogue {

// An exercise as the setup grid shows it: each cell's text.
struct ExerciseCells {
    QString description;
    QString minutes;
    QString pace;
    QString calories;
    QString amount; // distance or weight
    QString sets;
    QString reps;
};

// Inserts the exercise as one of My Exercises (RecordTypeID 2) with the next ActivityID (the
// largest plus one, taken by the same statement). Every cell goes in as a bound value; an empty
// cell is stored as empty (NULL). False with the database's error when the insert fails.
bool copyToMyExercises(platform::Database& db, const ExerciseCells& cells, platform::DbError* error = nullptr);

} // namespace catalogue
