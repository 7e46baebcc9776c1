#pragma once

#include "platform/Settings.h"
#include "platform/SettingsKeys.h"

// A value of the program's settings key, read and written as the program does.
inline QString stored(const QString& name) { return platform::Settings::read(platform::keys::ProgramKey, name); }
inline void store(const QString& name, const QString& text)
{
    platform::Settings::write(platform::keys::ProgramKey, name, text);
}
