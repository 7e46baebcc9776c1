#include "exchange/ProgramUpdate.h"

#include "core/DesktopHelpers.h"
#include "core/Registry.h"
#include "exchange/UpdateClient.h"
#include "platform/Modal.h"
#include "platform/SettingsKeys.h"
#include "units/DateText.h"

#include <QCoreApplication>
#include <QPointer>

namespace exchange {
namespace {

using platform::Buttons;
using platform::Icon;
using platform::Modal;

QPointer<UpdateClient>& client()
{
    static QPointer<UpdateClient> instance;
    return instance;
}

QString updateServer()
{
    return core::GetSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                  QString::fromLatin1(platform::keys::UpdateServer))
        .trimmed();
}

// A new client for every check, as the original made a new component each time.
UpdateClient* AppUpdateSetupClient(const QString& server)
{
    delete client().data();
    client() = new UpdateClient(QCoreApplication::instance());
    client()->setServerAddress(server);
    client()->setProductVersion(core::AppVersionString());
    QObject::connect(client(), &UpdateClient::OnRequestComplete, client(), &client_OnRequestComplete);
    return client();
}

} // namespace

UpdateClient* updateClient() { return client().data(); }

void mnuFileAppUpdate_Click()
{
    const QString server = updateServer();
    if (server.isEmpty()) {
        Modal::messageBox(QStringLiteral("Program updates are not configured: no update service address is set."),
                          Buttons::Ok, Icon::Information);
        return;
    }
    if (!AppUpdateSetupClient(server)->check())
        Modal::messageBox(QStringLiteral("The update service address \"%1\" is not a usable http or https address.")
                              .arg(server),
                          Buttons::Ok, Icon::Exclamation);
}

void client_OnRequestComplete(const QString& errorText)
{
    if (!errorText.isEmpty()) {
        Modal::messageBox(QStringLiteral("Error: ") + errorText);
        return;
    }
    const UpdateClient* c = updateClient();
    if (c && c->updateCount() > 0) {
        Modal::messageBox(QStringLiteral("New version available!\nVersion %1\nReleased %2")
                              .arg(c->newestVersion(), units::shortDate(c->releaseDate())));
        return;
    }
    Modal::messageBox(QStringLiteral("No updates available."));
}

} // namespace exchange
