#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QSettings;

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

        // Ends the batch now (once). False when a write of the batch was refused or, for the
        // outermost, when the file could not be written: the file then holds none of the batch.
        bool end();

    private:
        bool ended_ = false;
        bool written_ = true;
    };

    // The settings' part of a save that also writes the data file, so that both files hold the
    // save or neither does. While it lives (and until prepare), the writes and reads go to a copy
    // of the settings file, trimlog.ini.pending; prepare puts the copy on the disk, marked with the
    // stamp, before the data file's transaction (which records the same stamp) commits; complete
    // then renames it over the settings file. Ended without complete, the copy is removed. A copy
    // left by a crash is finished or dropped at the next start (finishPending), by whether the data
    // file holds its stamp. A batch open around it is set aside meanwhile.
    class Unit {
    public:
        explicit Unit(int stamp);
        ~Unit();
        Unit(const Unit&) = delete;
        Unit& operator=(const Unit&) = delete;

        int stamp() const { return stamp_; }
        // The copy written and flushed, its name too; false when it could not be.
        bool prepare();
        // After the data file's commit: the copy takes the settings file's place. When that
        // fails the copy stays, for the next start to finish.
        bool complete();

    private:
        void release();

        struct Outer;

        int stamp_;
        bool open_ = true;
        bool completing_ = false;
        std::unique_ptr<Outer> outer_;
    };

    // The stamp of a copy a Unit left (a crash between its prepare and complete); none when there
    // is no copy, none the program can have written, or no stamp can be read from it.
    static std::optional<int> pendingStamp();
    // Finishes what a Unit left: the copy takes the settings file's place when its save was
    // committed, closed to other users (a line in notes when it was open to them), else it is
    // removed; so is what a killed write of the file left (Qt's temporary
    // files of trimlog.ini and of the copy, the copy's lock, the settings file's lock unless a
    // running process holds it). Only what the program can have
    // written is read, put in place or removed: anything else under those names (a link, a folder,
    // a file of another user's or far larger than a settings file) is set aside, with a line for
    // the log in notes. False when a step failed.
    static bool finishPending(bool committed, QStringList* notes);
    static QString pendingFilePath();

    // The value's text, or defaultValue when it is missing.
    static QString read(const QString& keyPath, const QString& valueName, const QString& defaultValue = {});
    // Creates the key path when needed. False when the file could not be written (or the name is
    // empty: nothing is stored under an empty name), and with nothing written once the data
    // folder's path leads to another folder than the one this copy holds.
    static bool write(const QString& keyPath, const QString& valueName, const QString& value);
    // A missing value counts as removed.
    static bool remove(const QString& keyPath, const QString& valueName);
    static bool exists(const QString& keyPath, const QString& valueName);

    // The Boolean convention of the stored values: "-1" is true, "0" false.
    static QString fromBool(bool value);

    static QString filePath();
};

} // namespace platform
