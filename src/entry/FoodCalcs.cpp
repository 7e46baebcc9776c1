#include "entry/FoodCalcs.h"

#include "units/NumberText.h"
#include "units/Rounding.h"

#include <optional>

namespace entry {
namespace {

// A box's number; a text that is no number counts as 0.
double numberIn(const QString& text) { return units::parseNumber(text).value_or(0); }

// Results are whole numbers (halves to even); the range is wider than the original's 16 bits.
QString wholeText(double value) { return QString::number(qlonglong(units::roundHalfEven(value))); }

// The total of calories to divide by; nothing when box 1 holds "0", no number, or a value whose
// whole number is 0.
std::optional<double> totalCalories(const FoodBoxes& boxes)
{
    if (boxes[1] == QLatin1String("0"))
        return std::nullopt;
    const std::optional<double> value = units::parseNumber(boxes[1]);
    if (!value)
        return std::nullopt;
    const double total = units::roundHalfEven(*value);
    if (total == 0)
        return std::nullopt;
    return total;
}

QString shareOf(const QString& calories, double total)
{
    return wholeText(units::roundHalfEven(numberIn(calories)) / total * 100);
}

bool mayWrite(const FoodBoxes& boxes, int box, bool overwrite) { return overwrite || numberIn(boxes[box]) <= 0; }

} // namespace

bool estimatorNeedsQuestion(const FoodBoxes& boxes)
{
    for (int box : CalorieBoxes)
        if (numberIn(boxes[box]) > 0)
            return true;
    return false;
}

void estimateCalories(FoodBoxes& boxes, bool overwrite)
{
    std::array<bool, 36> writable{};
    for (int box : CalorieBoxes)
        writable[box] = mayWrite(boxes, box, overwrite);
    const std::optional<double> total = totalCalories(boxes);
    if (!total) {
        for (int box : CalorieBoxes)
            if (writable[box])
                boxes[box] = QStringLiteral("0");
        return;
    }
    // Each share follows the calories box as the step before left it.
    if (writable[2])
        boxes[2] = wholeText(numberIn(boxes[3]) * 9);
    if (writable[25])
        boxes[25] = shareOf(boxes[2], *total);
    if (writable[23])
        boxes[23] = wholeText(numberIn(boxes[10]) * 4);
    if (writable[26])
        boxes[26] = shareOf(boxes[23], *total);
    if (writable[24])
        boxes[24] = wholeText(numberIn(boxes[13]) * 4);
    if (writable[27])
        boxes[27] = shareOf(boxes[24], *total);
}

void recalcNetCarbs(FoodBoxes& boxes)
{
    const double net = units::roundHalfEven(numberIn(boxes[10]) - numberIn(boxes[11]) - numberIn(boxes[34]));
    boxes[33] = net < 0 ? QStringLiteral("0") : wholeText(net);
}

void recalcCalorieBreakdown(FoodBoxes& boxes, int changedBox)
{
    int caloriesBox = 0;
    int shareBox = 0;
    double perGram = 0;
    switch (changedBox) {
    case 3: caloriesBox = 2; shareBox = 25; perGram = 9; break;
    case 10: caloriesBox = 23; shareBox = 26; perGram = 4; break;
    case 13: caloriesBox = 24; shareBox = 27; perGram = 4; break;
    default: return;
    }
    const std::optional<double> total = totalCalories(boxes);
    if (!total) {
        boxes[caloriesBox] = QStringLiteral("0");
        boxes[shareBox] = QStringLiteral("0");
        return;
    }
    // Calories from fat that the user typed stay.
    if (changedBox != 3 || numberIn(boxes[2]) <= 0)
        boxes[caloriesBox] = wholeText(numberIn(boxes[changedBox]) * perGram);
    boxes[shareBox] = shareOf(boxes[caloriesBox], *total);
}

} // namespace entry
