#include "core/UserSave.h"

#include "core/Logs.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/SaveError.h"
#include "core/SaveWithSettings.h"
#include "platform/Database.h"
#include "platform/Settings.h"
#include "platform/Transaction.h"

#include <QHash>
#include <QObject>

namespace core {
namespace {

std::vector<std::function<PutBack()>>& keptStates()
{
    // The option set, and the current profile's colours, which the options' OK takes from its row.
    static std::vector<std::function<PutBack()>> kept{
        [] { return [copy = options()] { options() = copy; }; },
        [] { return [color = mainState().BackColor] { mainState().BackColor = color; }; },
    };
    return kept;
}

// Each holder's refusal told last: its door, why, and the text it left shown.
QHash<const void*, QString>& toldHeld()
{
    static QHash<const void*, QString> told;
    return told;
}

int& askedByUser()
{
    static int depth = 0;
    return depth;
}

} // namespace

namespace {

// firstLine is the door's when it has one of its own; an empty one leaves the reason alone.
void tell(const SaveDoor& door, const platform::DbError& failure, const QString& reason, const QString& firstLine)
{
    const QString told = reason.isEmpty() ? saveFailureReason(failure) : reason;
    // SQLite's words name tables and rules: the log keeps them, the box tells the user's.
    LogError(door.module, door.procedure, failure.isError() ? failure.text() : told);
    ShowSaveError(door.title.isEmpty() ? QObject::tr("Error Saving Data") : door.title,
                  door.firstLine.isEmpty() ? firstLine : door.firstLine, told, door.lastLine);
}

} // namespace

void TellRefusedSave(const SaveDoor& door, const platform::DbError& failure, const QString& reason)
{
    tell(door, failure, reason, QObject::tr("An error occurred while saving your data."));
}

void TellRefusedSave(const SaveDoor& door, const platform::DbError& failure, const QString& reason,
                     const HeldText& held)
{
    const QString told = QStringList{door.module, door.procedure, QString::number(failure.extendedCode),
                                     reason, held.text}
                             .join(u'\n');
    if (held.holder && askedByUser() == 0 && toldHeld().value(held.holder) == told)
        return;
    if (held.holder)
        toldHeld().insert(held.holder, told);
    TellRefusedSave(door, failure, reason);
}

void heldTextStored(const void* holder) { toldHeld().remove(holder); }

AskedByUser::AskedByUser() { ++askedByUser(); }

AskedByUser::~AskedByUser() { --askedByUser(); }

void keepAcrossRefusedSaves(std::function<PutBack()> copy) { keptStates().push_back(std::move(copy)); }

UserSave::UserSave(SaveDoor door) : door_(std::move(door)), toldBefore_(refusalsTold())
{
    for (const std::function<PutBack()>& copy : keptStates())
        copies_.push_back(copy());
}

bool UserSave::store(platform::Database& db, const std::function<bool()>& work,
                     const std::function<void()>& settingsWork)
{
    if (settingsWork) {
        const SaveWithSettingsResult saved = saveWithSettings(db, work, settingsWork);
        if (!saved.ok)
            refuse(saved.failure, saved.reason);
        return saved.ok;
    }
    if (platform::inOneTransaction(db, work))
        return true;
    refuse(db.lastError());
    return false;
}

bool UserSave::storeSettings(const std::function<void()>& settingsWork)
{
    platform::Settings::Batch batch;
    settingsWork();
    if (batch.end())
        return true;
    putBack();
    // Nothing of the data file was asked for: the settings file's refusal is told in its words alone.
    if (!told())
        tell(door_, {}, settingsFailureReason(), QString());
    return false;
}

void UserSave::refuse(const platform::DbError& failure, const QString& reason)
{
    putBack();
    if (!told())
        TellRefusedSave(door_, failure, reason);
}

void UserSave::putBack()
{
    for (const PutBack& back : copies_)
        back();
}

bool UserSave::told() const { return refusalsTold() != toldBefore_; }

} // namespace core
