#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <variant>

namespace core {

// The program options: fifty values under the program key, loaded once into options() (and the
// profile id into MainState::CurrentPersonID), then read from there. This table is their one
// definition: name, type, default, what counts as valid, and whether SaveControlValues writes it.

enum class OptionType { Boolean, Integer, Long, Text };

struct OptionRule {
    enum class Kind {
        Listed,   // exactly one of the texts
        NotEmpty, // any text; converted to the option's type
        Range,    // a number that rounds (half to even) to a 16-bit whole number within low..high
    };
    Kind kind = Kind::NotEmpty;
    QStringList texts;
    int low = 0;
    int high = 0;
};

// Where an option's value lives.
using OptionTarget = std::variant<bool*, int*, QString*>;

struct OptionDefinition {
    QString name;        // the stored value's name
    OptionType type;
    QString defaultText; // the default as stored ("-1", "102", "16711680", ...)
    OptionRule rule;
    bool saved;          // written by SaveControlValues
    std::function<OptionTarget()> target;
    std::function<void()> afterLoad; // what the load does right after this option, if anything
};

// The fifty options in the order they are loaded.
const QList<OptionDefinition>& optionDefinitions();

// Reads every option. A valid stored text sets the value; a missing or invalid one, when
// writeDefaults is true, sets the default and writes it back (when false, the value and the
// store stay as they are). A valid-looking text that does not convert (a "NotEmpty" number that
// is no number) logs one error line and leaves the value as it was. Sets UomDisplay after UomID,
// LastPersonID after the profile id, and FoodSortOrder "0" at the end.
void LoadControlValues(bool writeDefaults);

// Writes the options the option windows edit (43 of the 50). The profile id, NotesLines,
// LastDiaryView, LastPlannerView and LastRecordTypeMeals are written by their own windows;
// ShowTutorial and FastFoodDisclaimer only by the default write-back of the load. One write of the
// settings file (Settings::Batch).
void SaveControlValues();

// An option's current value as it is stored ("-1"/"0" for Booleans, decimal text for numbers).
QString optionText(const OptionDefinition& option);

} // namespace core
