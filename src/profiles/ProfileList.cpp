#include "profiles/ProfileList.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "profiles/ProfileRows.h"

namespace profiles {

bool LoadProfileList()
{
    const auto rows = readRealProfiles();
    if (!rows) {
        core::LogError(QStringLiteral("basMain"), QStringLiteral("LoadProfileList"),
                       core::MainDB().lastError().text());
        return false;
    }
    QList<core::ProfileEntry> list;
    for (const ProfileRow& row : *rows)
        list << core::ProfileEntry{row.PersonID, row.PersonName};
    core::MainState& state = core::mainState();
    state.ProfileList = list;
    state.ProfileCount = int(list.size());
    return true;
}

} // namespace profiles
