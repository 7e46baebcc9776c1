#include "core/Options.h"

namespace core {

Options& options()
{
    static Options set;
    return set;
}

void resetOptions() { options() = Options{}; }

} // namespace core
