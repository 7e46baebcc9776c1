#pragma once

#include <QList>
#include <QStringList>

#include <optional>

// Recipe structures a data file from elsewhere can hold, made with SQL on a copy of the shipped
// data file: recipes "Loop 1".."Loop n" (masters 91001.., one serving each, serving rows 92001..
// holding 100 kcal as stored) over the food 90001 of 120 kcal.
namespace testsupport {

// Loop k holds Loop k+1's serving and the last holds Loop 1's (a cycle of 1, 2 or 3); Loop k holds
// Loop k+1's serving down to Loop 50 (nested 50 deep, each with the food too); Loop 1 holds 10,000
// foods of 1 kcal.
enum class Structure { Cycle1, Cycle2, Cycle3, Nested50, Ingredients10000 };

constexpr qint64 FirstServing = 92001;

QList<Structure> allStructures();
const char* structureName(Structure s);
// The recipes in the cycle; 0 for a structure without one.
int cycleLength(Structure s);
QStringList structureStatements(Structure s);
// Loop 1's serving calories once worked out; none for a recipe that contains itself.
std::optional<double> expectedLoop1Calories(Structure s);

} // namespace testsupport
