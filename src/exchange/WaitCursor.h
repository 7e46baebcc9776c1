#pragma once

#include "core/WaitCursor.h"

namespace exchange {

using core::WaitCursor;

} // namespace exchange
