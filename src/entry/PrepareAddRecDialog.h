#pragma once

#include "catalogue/FoodPickerLink.h"

#include <QString>

namespace entry {

class AddRecCaller;
class frmAddActivity;
class frmAddRec;

// Chooses the window in which the user types the new record of the binding's kind, prepares it
// for the kind and the calling window, and shows it modally: the food picker for "datMeals" and
// "datRecipeDetail", the add-exercise dialog for "datActivities", the add dialog with one of its
// frames for the other names. Returns once the window has closed; AddRecCancelled is then False
// only after a successful OK, and AddRecValues holds the kind's values. False, with the reason,
// when the calling window could not be read (nothing was shown).
bool PrepareAddRecDialog(AddRecCaller& caller, const QString& bindingName, QString* error = nullptr);

// The food picker's set-up for a caller (date, meal type, captions), without showing it.
bool foodPickerSetup(AddRecCaller& caller, const QString& bindingName, catalogue::FoodPickerSetup& setup,
                     QString* error = nullptr);

// Prepares an add dialog for a kind: its frame and caption, the food group or the date the
// caller gives. False, with the reason, when the caller could not be read.
bool prepareAddRecFrame(frmAddRec& dialog, AddRecCaller& caller, const QString& bindingName,
                        QString* error = nullptr);

// Prepares the add-exercise dialog for the caller: its date, and for the planner its caption and
// no scaling by weight. False, with the reason, when the caller could not be read.
bool prepareAddActivity(frmAddActivity& dialog, AddRecCaller& caller, QString* error = nullptr);

} // namespace entry
