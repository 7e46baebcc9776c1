#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>

namespace entry {

inline constexpr int AddRecValueCount = 39;
using AddRecBuffer = std::array<QVariant, AddRecValueCount>;

// The state the add dialogs and the writers of new rows share. No writer clears the buffer:
// each layout reads only the elements its own dialog fills.
struct EntryState {
    // The one record buffer, indexes 0 to 38; every element starts empty.
    AddRecBuffer AddRecValues{};
    // True from a dialog's load until its successful OK; a writer stores a row only when False.
    bool AddRecCancelled = true;
    // The exercise the add-exercise dialog's OK chose, as its list showed it: its row is named by
    // it when it cannot be stored.
    QString AddRecExerciseName;
    // The window that last opened the food picker.
    QPointer<QWidget> AddMealCaller;
    // The food setup window shows an existing food in the add dialog.
    bool AddRecEditMode = false;
    // The nutrient-update prompt's answer for the change at hand.
    bool MealUpdatesAnswer = true;
    // What the open add dialog's OK writes ("" when stored, else the reason); see AddRecSave.h.
    std::function<QString()> AddRecWrite;
};

EntryState& entryState();
// Back to process start.
void resetEntryState();

} // namespace entry
