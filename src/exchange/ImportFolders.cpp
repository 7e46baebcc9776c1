#include "exchange/ImportFolders.h"

#include "core/Registry.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"

namespace exchange {
namespace {

QString driveLetter(const QString& installFolder) { return installFolder.left(1).toUpper(); }

bool startsWithDrive(const QString& installFolder)
{
    const QString letter = driveLetter(installFolder);
    return !letter.isEmpty() && letter[0] >= QLatin1Char('A') && letter[0] <= QLatin1Char('Z');
}

QString otherEditionOnDrive(const QString& installFolder)
{
    return driveLetter(installFolder) + QStringLiteral(":\\Program Files\\Trimlog");
}

} // namespace

QString installFolder()
{
    const QString stored = core::GetSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                                  QString::fromLatin1(platform::keys::InstallDir));
    return stored.isEmpty() ? platform::Paths::dataDir() : stored;
}

// A folder written with backslashes keeps them.
QString trialFolder(const QString& installFolder)
{
    const bool backslashes = installFolder.contains(QLatin1Char('\\')) && !installFolder.contains(QLatin1Char('/'));
    return installFolder + (backslashes ? QStringLiteral("\\Trial") : QStringLiteral("/Trial"));
}

QString otherEditionFolder(const QString& installFolder)
{
    return startsWithDrive(installFolder) ? otherEditionOnDrive(installFolder) : installFolder;
}

QString otherEditionTrialFolder(const QString& installFolder)
{
    return startsWithDrive(installFolder) ? otherEditionTrialOnDrive(installFolder) : trialFolder(installFolder);
}

QString otherEditionTrialOnDrive(const QString& installFolder)
{
    return otherEditionOnDrive(installFolder) + QStringLiteral("\\Trial");
}

} // namespace exchange
