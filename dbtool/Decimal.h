#pragma once

#include "units/Rounding.h"

namespace dbtool {

// Drops the binary noise of a computed value (0.1 * 3 is 0.30000000000000004) before a rounding
// rule looks at its last digit, so that a true half is rounded as a half.
inline double exact(double value) { return units::roundHalfEven(value, 9); }

} // namespace dbtool
