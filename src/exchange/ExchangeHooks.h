#pragma once

namespace exchange {

// Puts what this part provides into the pending hooks: the handheld settings and synchronisation
// of the start-up and the shut-down, and the conversion of older data files. The program's start
// calls it once.
void installExchangeHooks();

} // namespace exchange
