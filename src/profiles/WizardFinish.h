#pragma once

#include "platform/DbError.h"

#include <QDate>
#include <QString>

namespace platform {
class Database;
}

// What the configuration wizard stores when the user presses Finish.
namespace profiles {

struct WizardEntries {
    bool addProfile = false;  // add-profile mode: a new id, and only the profile and its weight
    QString personId;         // first-profile mode: the id the profile is written under
    QString personName;
    double goal = 0;
    double heightFirst = 0;   // feet or metres
    double heightSecond = 0;  // inches or centimetres
    int backColor = 0;        // &HBBGGRR
    bool male = false;
    QDate birthDate;          // invalid: no birth date
    QDate startingDate;
    double startingWeight = 0;
    double weeklyLoss = 0;    // the planner's weekly amount to start from
    // First-profile mode with the nutrient page shown: the journal nutrients and a target set
    // are made from the nutrient grid's work table.
    bool nutrientPage = false;
    int dietPlan = 100;
    int nutrientId = 0;       // the most important nutrient
};

struct WizardFinishResult {
    bool ok = false;
    QString personId;         // the id the profile was written under
    QString error;            // the description for the error log
    platform::DbError failure; // what the data file said
    QString reason;           // why nothing was saved, in the user's words
};

// The id a new target set gets: the one after the largest set below 10, or, when that gives 1
// or 10 and more, the one after the largest of the table.
int nextTargetSetID(platform::Database& db);
// "My Targets", with id - 1 after it for the ids 3 to 10.
QString targetSetDescription(int targetId);

// Writes everything in one transaction: the profile row (in the first-profile mode an existing
// row of that id is brought up to the entries, keeping its target set and weekly amount when the
// run makes none), its first weight with no loss and, with the
// nutrient page, the "My Targets" set and the ten journal nutrients of the live selection, with
// the most important nutrient in the settings file: both files as one unit. A failure writes nothing.
WizardFinishResult WizardFinish(platform::Database& db, const WizardEntries& entries);

} // namespace profiles
