#include "platform/Settings.h"

#include "platform/Paths.h"

#include <QSettings>

namespace platform {
namespace {

// "Software\Norvale Software\Trimlog\2.0" and "UomID" -> "Software/Norvale Software/Trimlog/2.0/UomID".
QString settingsKey(const QString& keyPath, const QString& valueName)
{
    QString group = keyPath;
    group.replace(u'\\', u'/');
    while (group.endsWith(u'/'))
        group.chop(1);
    return group.isEmpty() ? valueName : group + u'/' + valueName;
}

// Built afresh for each call, always on the explicit file: the store then follows the data folder
// wherever it is, and QSettings re-reads the file only when it changed.
QSettings openStore()
{
    return QSettings(Settings::filePath(), QSettings::IniFormat);
}

} // namespace

QString Settings::filePath() { return Paths::dataFile(QStringLiteral("trimlog.ini")); }

QString Settings::read(const QString& keyPath, const QString& valueName, const QString& defaultValue)
{
    if (valueName.isEmpty())
        return defaultValue;
    const QVariant value = openStore().value(settingsKey(keyPath, valueName));
    return value.isValid() ? value.toString() : defaultValue;
}

bool Settings::write(const QString& keyPath, const QString& valueName, const QString& value)
{
    if (valueName.isEmpty())
        return false;
    QSettings store = openStore();
    store.setValue(settingsKey(keyPath, valueName), value);
    store.sync();
    return store.status() == QSettings::NoError;
}

bool Settings::remove(const QString& keyPath, const QString& valueName)
{
    if (valueName.isEmpty())
        return false;
    QSettings store = openStore();
    const QString key = settingsKey(keyPath, valueName);
    // QSettings would also remove a subkey of that name; the value alone goes.
    if (!store.contains(key))
        return true;
    store.remove(key);
    store.sync();
    return store.status() == QSettings::NoError;
}

bool Settings::exists(const QString& keyPath, const QString& valueName)
{
    return !valueName.isEmpty() && openStore().contains(settingsKey(keyPath, valueName));
}

QString Settings::fromBool(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

} // namespace platform
