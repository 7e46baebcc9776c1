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

// The product of two values as the product of their shortest decimal texts, worked out exactly
// and then taken to the nearest double: 25 x 1.333 is 33.325, not the 33.324999999999996 of
// binary arithmetic, so a rule above rounds it as the decimal product. Exact for every product of
// at most 15 significant digits (any two amounts as typed or stored); not a number or infinite
// operands give their binary product.
double decimalProduct(double a, double b);

// The sum of two values as the sum of their shortest decimal texts: 0.1 + 0.2 is 0.3, so a total
// of amounts rounds as the decimal total. Exact while the digits of the two, lined up, fit in 18;
// beyond that (or for not a number and infinity) the binary sum.
double decimalSum(double a, double b);

// Whether a measure the data file keeps with two decimals (a weight, a waist, a weekly loss) is
// above 0 as kept: 0.004 is kept as 0 and is no measure.
bool isAboveZeroAtTwoDecimals(double value);

// Whole-number conversions of the CInt/CLng kind.
long long roundToLong(double value);
// Whether the value rounds (halves to even) to a whole number that a data file holds exactly
// (up to 2^53 either way); roundToLong is meaningful only then.
bool fitsWholeNumber(double value);

} // namespace units
