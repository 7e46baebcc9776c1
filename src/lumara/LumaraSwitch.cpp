#include "lumara/LumaraSwitch.h"

#include "core/MainState.h"
#include "core/Registry.h"
#include "platform/SettingsKeys.h"

namespace lumara {

bool switchIsOn(const QString& value) { return !value.isEmpty() && value != QLatin1String("0"); }

void ReadLumaraSwitch()
{
    namespace keys = platform::keys;
    core::mainState().Lumara = switchIsOn(core::GetSettingString(keys::ProgramKey, keys::Lumara));
}

} // namespace lumara
