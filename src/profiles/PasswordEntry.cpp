#include "profiles/PasswordEntry.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/SaveError.h"
#include "platform/Database.h"
#include "platform/Modal.h"
#include "profiles/CrewEdition.h"
#include "profiles/PasswordHash.h"

#include <QLineEdit>
#include <QObject>

namespace profiles {
namespace {

// Not of the hash's form, so no entry can ever match it.
constexpr char ToBeSet[] = "to be set";
// What earlier versions created every administrator with.
constexpr char RetiredDefault[] = "kelp5roan";

bool storeAdministratorHash(const QString& password)
{
    platform::Database& db = core::MainDB();
    if (db.execute(QStringLiteral("UPDATE people SET Password = ? WHERE PersonID = 1;"), {hashPassword(password)}))
        return true;
    platform::Modal::messageBox(QObject::tr("An error occurred while changing your password.  ")
                                    + core::saveFailureReason(db.lastError()),
                                platform::Buttons::Ok, platform::Icon::Critical,
                                QObject::tr("Error Changing Password"));
    return false;
}

} // namespace

QString passwordToBeSet() { return QString::fromLatin1(ToBeSet); }

bool isPasswordToBeSet(const QString& stored)
{
    const QString retired = QString::fromLatin1(RetiredDefault);
    return stored == QLatin1String(ToBeSet) || (!hasHashScheme(stored) && matchesPlainPassword(retired, stored))
           || (needsRehash(stored) && verifyPassword(retired, stored));
}

bool administratorPasswordToBeSet(const QString& personId, const QString& stored)
{
    return core::mainState().Crew && personId == QLatin1String(AdministratorID) && isPasswordToBeSet(stored);
}

bool isPlainPassword(const QString& stored)
{
    return !stored.isEmpty() && !hasHashScheme(stored) && stored != QLatin1String(ToBeSet);
}

bool passwordMatches(const QString& entered, const QString& stored)
{
    if (stored.isEmpty())
        return entered.isEmpty();
    if (isPlainPassword(stored))
        return matchesPlainPassword(entered, stored);
    return verifyPassword(entered, stored);
}

std::optional<QString> askPassword(const QString& title, const QString& prompt)
{
    platform::InputBoxRequest request;
    request.prompt = prompt;
    request.title = title;
    request.echo = QLineEdit::Password;
    const platform::InputResult result = platform::Modal::inputBox(request);
    if (!result.accepted)
        return std::nullopt;
    return result.text;
}

bool refuseTooLong(const QString& answer)
{
    if (answer.size() <= MaxPasswordLength)
        return false;
    platform::Modal::messageBox(
        QObject::tr("The password can only be 25 characters in length.  The new password was not saved."),
        platform::Buttons::Ok, platform::Icon::Exclamation, QObject::tr("Invalid Password"));
    return true;
}

bool AskNewAdministratorPassword()
{
    const QString title = QObject::tr("Set Administrator Password");
    const std::optional<QString> first = askPassword(
        title, QObject::tr("The administrator profile has no password yet.  Choose the administrator's password "
                           "and click <OK>.\n\nNote: Passwords can be a maximum of 25 characters and are not "
                           "case-sensitive.  Please keep a record of the administrator password."));
    if (!first)
        return false;
    if (first->isEmpty()) {
        platform::Modal::messageBox(QObject::tr("The administrator needs a password.  No password was set."),
                                    platform::Buttons::Ok, platform::Icon::Exclamation,
                                    QObject::tr("Password Not Changed"));
        return false;
    }
    if (refuseTooLong(*first))
        return false;
    const std::optional<QString> again =
        askPassword(title, QObject::tr("Please type the administrator's new password again."));
    if (!again)
        return false;
    if (again->toLower() != first->toLower()) {
        platform::Modal::messageBox(QObject::tr("The New and Confirmed passwords do not match.  Please type your New "
                                                "password again in the fields provided."),
                                    platform::Buttons::Ok, platform::Icon::Critical,
                                    QObject::tr("New Passwords Do Not Match"));
        return false;
    }
    return storeAdministratorHash(*first);
}

void RefreshPasswordHash(const QString& personId, const QString& entered, const QString& stored)
{
    if (!needsRehash(stored) && !isPlainPassword(stored))
        return;
    platform::Database& db = core::MainDB();
    // Only the value that was matched is replaced, never one changed meanwhile.
    if (!db.execute(QStringLiteral("UPDATE people SET Password = ? WHERE PersonID = ? AND Password = ?;"),
                    {hashPassword(entered), personId.toLongLong(), stored}))
        core::LogError(QStringLiteral("basMain"), QStringLiteral("RefreshPasswordHash"), db.lastError().text());
}

} // namespace profiles
