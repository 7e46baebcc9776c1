#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace journal {
struct NutrientModel;
}

// The options window's rules as plain values: the lists of its drop-down boxes, the captions of
// a unit system, the checks of the profile grid's cells and the reward page's defaults.
namespace profiles {

struct ListEntry {
    int value = 0;
    QString text;
    QString extra; // a third column where the list has one (the unit's label)
};

QList<ListEntry> lineWidthEntries();
// 0 to 3, and the programme's journal page (4) when it is switched on.
QList<ListEntry> diaryTabEntries(bool lumara);
QList<ListEntry> uomEntries();
// The displayed nutrients that add up over a day, then calories burned (101) and net calories (102).
QList<ListEntry> nutrientEntries(const journal::NutrientModel& model);

// The grid's and the reward page's captions for a unit system; nothing for an unknown one.
struct UnitCaptions {
    QString goal;
    QString feet;
    QString inches;
    QString reward; // the reward amounts' unit
};
std::optional<UnitCaptions> unitCaptions(int uomID);

// A weekly reward amount after the unit system changed: the other system's default (or a text
// that is no number) becomes this system's default; anything else stays (nothing returned).
std::optional<QString> weeklyAmountForUnit(int uomID, const QString& text);

// The profile grid's checks of a cell that was left: the text "0" when the goal (no number, or 0
// or less) or the height (no number, or rounding below 1) is not acceptable; nothing otherwise.
std::optional<QString> checkedGoal(const QString& text);
std::optional<QString> checkedHeight(const QString& text);

// Inches before a row is written: "11" for more than 11 under pounds and inches. error holds the
// conversion's description when the text is no whole number.
struct InchesCheck {
    std::optional<QString> text;
    QString error;
};
InchesCheck limitedInches(const QString& text, int uomID);

// The reward amount a chosen option fills an empty box with.
QString dailyRewardDefault(int uomID);
QString weeklyRewardDefault(int uomID);

// The reward window's title for a stored reward type ("" for none).
QString rewardTitle(int rewardType);

} // namespace profiles
