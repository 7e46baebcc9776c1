#include "profiles/ProfileIds.h"

#include <cmath>

namespace profiles {

double personIdValue(const QString& personId)
{
    bool numeric = false;
    const double value = personId.toDouble(&numeric);
    return numeric && std::isfinite(value) ? value : 0.0;
}

bool isSampleIdText(const QString& personId)
{
    return personId == u"-1" || personId == u"-2" || personId == u"-3" || personId == u"-4";
}

} // namespace profiles
