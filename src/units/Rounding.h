#pragma once

// The three rounding rules the program uses. Each acts on the value's shortest round-trip
// decimal text, so 2.675 rounds as the 2.675 a person typed, not as 2.67499999...
namespace units {

// CInt, CLng and Round: halves go to the even neighbour.
double roundHalfEven(double value, int digits = 0);
// Format: halves go away from zero.
double roundHalfAwayFromZero(double value, int digits = 0);
// Helpers that say "halves go up": halves go towards positive infinity.
double roundHalfUp(double value, int digits = 0);

// Whole-number conversions of the CInt/CLng kind.
long long roundToLong(double value);
// Whether the value rounds (halves to even) to a whole number that a data file holds exactly
// (up to 2^53 either way); roundToLong is meaningful only then.
bool fitsWholeNumber(double value);

} // namespace units
