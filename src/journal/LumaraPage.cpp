#include "journal/LumaraPage.h"

#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "journal/JournalWindow.h"

namespace journal {

void findLumaraPage(JournalWindow& frm)
{
    if (!core::mainState().Lumara || !frm.isJournal())
        return;
    core::pendingHooks().FindLumaraData(frm.form());
}

} // namespace journal
