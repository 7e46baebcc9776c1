#pragma once

#include <QString>

namespace core {

// The program's named settings, read and written one value at a time. Key paths are those of
// platform/SettingsKeys.h (keys::ProgramKey for nearly everything), value names too.

// The value's text; defaultValue when the value is missing.
QString GetSettingString(const QString& keyPath, const QString& valueName, const QString& defaultValue = {});
// Stores one value, creating the key path when needed. A write the store refuses is lost
// without a word, as the program has always treated a refused write.
void SaveSettingString(const QString& keyPath, const QString& valueName, const QString& value);

} // namespace core
