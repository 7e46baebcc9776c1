#include "core/Registry.h"

#include "platform/Settings.h"

namespace core {

QString GetSettingString(const QString& keyPath, const QString& valueName, const QString& defaultValue)
{
    return platform::Settings::read(keyPath, valueName, defaultValue);
}

void SaveSettingString(const QString& keyPath, const QString& valueName, const QString& value)
{
    platform::Settings::write(keyPath, valueName, value);
}

} // namespace core
