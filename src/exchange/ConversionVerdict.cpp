#include "exchange/ConversionVerdict.h"

#include "core/DataFileCheck.h"
#include "core/Logs.h"
#include "platform/Database.h"

#include <QFileInfo>

namespace exchange {
namespace {

// Versions are written as their plain number text ("2.5", "2.511").
QString versionText(double version) { return QString::number(version, 'g', 15); }

} // namespace

std::optional<double> storedVersion(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    platform::Database db;
    if (!db.open(path, platform::OpenMode::ReadOnlyFile).ok())
        return std::nullopt;
    const QVariant version = db.scalar(QStringLiteral("SELECT Version FROM version_info LIMIT 1;"));
    db.close();
    bool ok = false;
    const double number = version.toDouble(&ok);
    if (!version.isValid() || !ok)
        return std::nullopt;
    return number;
}

bool CheckConversionNeeded(const QString& oldPath, const QString& newPath, const QString& logFile, double& oldVersion)
{
    const std::optional<double> old = storedVersion(oldPath);
    if (!old) {
        core::AppendLogLine(logFile, QStringLiteral("Datafile: ") + oldPath
                                         + QStringLiteral(" found.  Table 'version_info' not found.  Conversion needed."));
        oldVersion = 0;
        return true;
    }
    oldVersion = *old;
    core::AppendLogLine(logFile, QStringLiteral("Table 'version_info' found.  Old version = ") + versionText(oldVersion));

    // A new file that cannot be read (its folder replaced, the file damaged) counts as this version's:
    // an older file is still converted, and the conversion says what stops it, rather than the file
    // being told to need none.
    const std::optional<double> stored = storedVersion(newPath);
    if (!stored)
        core::AppendLogLine(logFile, QStringLiteral("Datafile: ") + newPath + QStringLiteral(" could not be read."));
    const double newVersion = stored.value_or(core::NewestDataVersion);
    if (newVersion > oldVersion && oldVersion < ConversionThreshold) {
        core::AppendLogLine(logFile, QStringLiteral("New version = ") + versionText(newVersion)
                                         + QStringLiteral(".  Conversion is needed."));
        return true;
    }
    if (newVersion > oldVersion)
        core::AppendLogLine(logFile, QStringLiteral("Old version is 2.6 or higher.  No conversion necessary."));
    else if (newVersion == oldVersion)
        core::AppendLogLine(logFile, QStringLiteral("New version same as old.  No conversion necessary."));
    else
        core::AppendLogLine(logFile, QStringLiteral("New version older than current one.  No conversion necessary."));
    return false;
}

} // namespace exchange
