#include "shell/MakerAddresses.h"

#include "core/Registry.h"
#include "platform/Modal.h"
#include "platform/SettingsKeys.h"

namespace shell {

namespace keys = platform::keys;

QString supportEmail() { return core::GetSettingString(keys::ProgramKey, keys::SupportEmail).trimmed(); }

QString webSite()
{
    QString site = core::GetSettingString(keys::ProgramKey, keys::WebSite).trimmed();
    while (site.endsWith(u'/'))
        site.chop(1);
    return site;
}

QString productPage(const QString& path, const QString& query)
{
    const QString site = webSite();
    if (site.isEmpty())
        return {};
    return site + path + (query.isEmpty() ? QString() : QStringLiteral("?") + query);
}

void showWebSiteNotConfigured()
{
    platform::Modal::messageBox(
        QStringLiteral("The address of the program's web site is not configured, so the page cannot be opened."),
        platform::Buttons::Ok, platform::Icon::Information);
}

} // namespace shell
