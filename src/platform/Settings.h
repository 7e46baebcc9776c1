#pragma once

#include <QString>

namespace platform {

// The settings store: string values under key paths, kept in trimlog.ini in the data folder.
// A key path is written as the program has always named it ("Software\Norvale Software\...");
// value names come from SettingsKeys.h, since names here are case-sensitive.
// Every write reaches the file before the call returns, except inside a Batch.
class Settings {
public:
    // While one lives, the writes (and reads) go to one store held open, which reaches the file
    // once, when the outermost batch ends: several values cost one rewrite of the file and one
    // flush instead of one each. Batches nest.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    // The value's text, or defaultValue when it is missing.
    static QString read(const QString& keyPath, const QString& valueName, const QString& defaultValue = {});
    // Creates the key path when needed. False when the file could not be written (or the name is
    // empty: nothing is stored under an empty name).
    static bool write(const QString& keyPath, const QString& valueName, const QString& value);
    // A missing value counts as removed.
    static bool remove(const QString& keyPath, const QString& valueName);
    static bool exists(const QString& keyPath, const QString& valueName);

    // The Boolean convention of the stored values: "-1" is true, "0" false.
    static QString fromBool(bool value);

    static QString filePath();
};

} // namespace platform
