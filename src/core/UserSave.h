#pragma once

#include "platform/DbError.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace platform {
class Database;
}

// Every save a user asks for (a window's OK, Save, Delete or Copy, the wizard's Finish, a grid's
// deletion, a setting chosen) ends the same way when the data file or the settings file refuses
// it: the refusal is named in its door's box and logged, once, and what the program holds in
// memory of the files is put back as it was before the save, which is what the files hold. A later
// save then stores nothing the user gave up.
namespace core {

// The door a save went through: its log line's module and procedure, and its box. The box is
// "Error Saving Data" under "An error occurred while saving your data." unless the door has words
// of its own ("Error Copying Food"); the reason stands under the first line, then the last line.
struct SaveDoor {
    SaveDoor() = default;
    SaveDoor(QString module, QString procedure, QString title = {}, QString firstLine = {}, QString lastLine = {})
        : module(std::move(module)), procedure(std::move(procedure)), title(std::move(title)),
          firstLine(std::move(firstLine)), lastLine(std::move(lastLine))
    {
    }

    QString module;
    QString procedure;
    QString title;
    QString firstLine;
    QString lastLine;
};

// The one telling of a refused save: a line in the error log (SQLite's own words, or the reason
// when the file gave none) and the door's box with the reason in the user's words (when none is
// given, as saveFailureReason tells the failure).
void TellRefusedSave(const SaveDoor& door, const platform::DbError& failure, const QString& reason = {});

// What a refused write leaves shown for another try: the binding that holds it, and its text.
struct HeldText {
    const void* holder = nullptr;
    QString text;
};
// The telling of a refused write whose text stays shown: the first time as above; while the same
// text is refused again at the same door for the same reason by the program's own doing (its page
// shown again reads its rows anew), no box and no log line, until the text is stored
// (heldTextStored) or changed, or the user asks for the store (AskedByUser).
void TellRefusedSave(const SaveDoor& door, const platform::DbError& failure, const QString& reason,
                     const HeldText& held);
// The holder's text was stored, or read anew over: a later refusal of it is told again.
void heldTextStored(const void* holder);

// While one lives, the user asked for what is typed to be stored (a command's leave, a close): a
// refusal is told, told before or not, since the door it holds back must say why.
class AskedByUser {
public:
    AskedByUser();
    ~AskedByUser();
    AskedByUser(const AskedByUser&) = delete;
    AskedByUser& operator=(const AskedByUser&) = delete;
};

// What the program holds in memory of what the files hold (the option set, the current profile's
// colours and reward): each holder gives a way to copy it, the copy's call putting it back. The
// core's own are kept from the start; a part keeps its own when its state is first used.
using PutBack = std::function<void()>;
void keepAcrossRefusedSaves(std::function<PutBack()> copy);

// One save from its start to its end. Made before the save changes anything, it copies what is
// kept in memory. store runs the work as one unit of the data file (with settingsWork, the
// settings file's part of the same unit, see SaveWithSettings.h); a step that runs its own unit
// (a copy, a grid's deletion) reports its refusal by refuse. Refused, the save is told at its door
// unless a control told it while the save ran (a value refused, a row the file did not take), and
// the memory is put back either way.
class UserSave {
public:
    explicit UserSave(SaveDoor door);
    UserSave(const UserSave&) = delete;
    UserSave& operator=(const UserSave&) = delete;

    // Called outside any transaction of db. False when refused.
    bool store(platform::Database& db, const std::function<bool()>& work,
               const std::function<void()>& settingsWork = {});
    // A save of the settings file alone: the settings work writes as one write of the file, which
    // holds all of it or, refused, none, told as the settings file's refusal alone. False when refused.
    bool storeSettings(const std::function<void()>& settingsWork);
    void refuse(const platform::DbError& failure, const QString& reason = {});
    // A refusal told meanwhile by the control that met it.
    bool told() const;

private:
    void putBack();

    SaveDoor door_;
    std::vector<PutBack> copies_;
    int toldBefore_ = 0;
};

} // namespace core
