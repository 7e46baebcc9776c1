#pragma once

#include <QString>

#include "core/NamedControl.h"

namespace exchange {

// A control of a window, given the object name its window knows it by.
using core::named;

} // namespace exchange
