#pragma once

namespace platform {
class Database;
}

namespace exchange {

// The other edition's settings before its version 2.0: the first row of the source's control
// table (the daily-loss switch and one chart look for all four charts) and the loss factor and
// colour coding of its settings key, put into the program's options. A missing table or field,
// and a stored text other than the accepted ones, leave that option as it was. Saves nothing.
void carryOldEditionSettings(platform::Database& source);

} // namespace exchange
