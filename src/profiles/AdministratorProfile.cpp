#include "profiles/AdministratorProfile.h"

#include "core/DataAccess.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/NextID.h"
#include "core/Registry.h"
#include "core/SaveError.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/SettingsKeys.h"
#include "platform/Transaction.h"
#include "profiles/CrewEdition.h"
#include "profiles/PasswordEntry.h"
#include "profiles/PasswordHash.h"

#include <QDate>

namespace profiles {
namespace {

constexpr int AdministratorGoal = 120;
constexpr int AdministratorBackColor = 16769216; // &HFFE0C0

core::StartupError failure(const platform::DbError& error)
{
    return {error.extendedCode, error.message, core::dataFileProblem(error)};
}

core::StartupError failure(platform::Database& db) { return failure(db.lastError()); }

bool administratorExists()
{
    return !core::LookupValue(QStringLiteral("UserID"), QStringLiteral("people"), QStringLiteral("people.PersonID=1"))
                .isEmpty();
}

// Any profile under id 1 makes room, named or not: otherwise the administrator could never be made.
bool profileOneExists(platform::Database& db)
{
    return db.scalar(QStringLiteral("SELECT Count(*) FROM people WHERE PersonID = 1;")).toInt() > 0;
}

bool moveProfileOne(platform::Database& db)
{
    const QString newId = core::GetNextID(QStringLiteral("people"), QStringLiteral("0"));
    return db.execute(QStringLiteral("UPDATE people SET PersonID = ? WHERE PersonID = 1;"), {newId.toLongLong()});
}

bool createAdministrator(platform::Database& db)
{
    return db.execute(QStringLiteral("INSERT INTO people (PersonID, PersonName, GenderID, Password, UserID, Goal, "
                                     "GoalMethodID, GoalMethodLbsWeek, GoalMethodDate, BirthDate, HeightFeet, "
                                     "HeightInches, BackColor) VALUES (1, ?, 2, ?, ?, ?, 2, 2, ?, ?, 5, 3, ?);"),
                      {QStringLiteral("Administrator"), initialAdministratorPasswordHash(),
                       QString::fromLatin1(AdministratorUserID), AdministratorGoal, QDate(2002, 1, 1),
                       QDate(1970, 1, 1), AdministratorBackColor});
}

bool nameSampleProfiles(platform::Database& db)
{
    const QString sql = QStringLiteral("UPDATE people SET UserID = ? WHERE PersonID = ?;");
    return db.execute(sql, {QStringLiteral("sample1"), -2}) && db.execute(sql, {QStringLiteral("sample2"), -1});
}

bool addFirstWeight(platform::Database& db)
{
    return db.execute(QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) "
                                     "VALUES (1, ?, ?, 0);"),
                      {platform::Clock::today(), AdministratorGoal});
}

} // namespace

QString initialAdministratorPasswordHash()
{
    const QString key = QString::fromLatin1(platform::keys::ProgramKey);
    const QString name = QString::fromLatin1(platform::keys::CrewAdminPassword);
    const QString stored = core::GetSettingString(key, name);
    if (isHashed(stored))
        return stored;
    if (stored.isEmpty())
        return passwordToBeSet();
    const QString hash = hashPassword(stored);
    core::SaveSettingString(key, name, hash);
    return hash;
}

std::optional<core::StartupError> EnsureAdministratorProfile()
{
    if (!core::mainState().Crew || administratorExists())
        return std::nullopt;
    platform::Database& db = core::MainDB();
    platform::Transaction transaction(db);
    if (!transaction.isActive())
        return failure(db);
    const bool done = (!profileOneExists(db) || moveProfileOne(db)) && createAdministrator(db)
                      && nameSampleProfiles(db) && addFirstWeight(db);
    if (!done) {
        const core::StartupError error = failure(db);
        transaction.rollback();
        return error;
    }
    if (!transaction.commit())
        return failure(transaction.error());
    return std::nullopt;
}

} // namespace profiles
