#include "journal/JournalState.h"

namespace journal {

JournalState& journalState()
{
    static JournalState state;
    return state;
}

void resetJournalState() { journalState() = JournalState{}; }

} // namespace journal
