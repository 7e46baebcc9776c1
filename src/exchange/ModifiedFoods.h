#pragma once

#include "exchange/ConversionContext.h"

namespace exchange {

enum class RestoreResult { NoneModified, Restored };

// The last step of the food list's copy: pre-loaded foods the user had changed in the source
// (kind 1, marked modified) overwrite the target's pre-loaded foods of the same USDANum with their
// description, group and nutrient values, and are marked modified there. A food the target does
// not hold changes nothing. NoneModified when the source has no such food (nothing is logged);
// a ConversionError when the source cannot be read.
RestoreResult restoreModifiedFoods(ConversionContext& context);

// The next step: pre-loaded foods of the source that the target's food list lacks (found neither
// by USDANum nor by description) but that the user's data needs (named by a journal row or an
// ingredient, or changed by the user) are added to the target as they were, so that those rows
// keep their own food. A ConversionError when the source cannot be read.
void carryMissingPreloadedFoods(ConversionContext& context);

} // namespace exchange
