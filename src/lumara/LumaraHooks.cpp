#include "lumara/LumaraHooks.h"

#include "core/DataFileSchema.h"
#include "core/PendingHooks.h"
#include "lumara/LumaraChart.h"
#include "lumara/LumaraDay.h"
#include "lumara/LumaraSwitch.h"
#include "lumara/LumaraTable.h"
#include "platform/TableDef.h"

namespace lumara {

void installLumaraHooks()
{
    core::PendingHooks& hooks = core::pendingHooks();
    core::addOwnTable(lumaraJournalTable());
    hooks.ReadLumaraSwitch = [] { ReadLumaraSwitch(); };
    hooks.MakeDatabaseChangesLumara = [] { MakeDatabaseChangesLumara(); };
    hooks.ConfigLumaraTab = [](QWidget* journal) {
        if (journal::JournalWindow* frm = journalWindowOf(journal))
            ConfigLumaraTab(*frm);
    };
    hooks.FindLumaraData = [](QWidget* journal) {
        if (journal::JournalWindow* frm = journalWindowOf(journal))
            FindLumaraData(*frm);
    };
    hooks.QueryLumaraChart = [](bool magnified) { QueryLumaraChart(magnified); };
    hooks.DoGraphLumara = [](bool magnified) { DoGraphLumara(magnified); };
}

} // namespace lumara
