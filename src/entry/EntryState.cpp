#include "entry/EntryState.h"

namespace entry {

EntryState& entryState()
{
    static EntryState state;
    return state;
}

void resetEntryState() { entryState() = EntryState{}; }

} // namespace entry
