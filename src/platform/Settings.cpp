#include "platform/Settings.h"

#include "platform/Paths.h"

#include <QSettings>

#include <memory>
#include <optional>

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

struct SettingsBatch {
    int depth = 0;
    std::unique_ptr<QSettings> store;
};

SettingsBatch& settingsBatch()
{
    static SettingsBatch batch;
    return batch;
}

// Built afresh for each call, always on the explicit file: the store then follows the data folder
// wherever it is, and QSettings re-reads the file only when it changed. A batch's store instead.
QSettings& settingsStore(std::optional<QSettings>& own)
{
    if (settingsBatch().store)
        return *settingsBatch().store;
    return own.emplace(Settings::filePath(), QSettings::IniFormat);
}

// Outside a batch the change reaches the file now.
bool settingsWritten(QSettings& store)
{
    if (!settingsBatch().store)
        store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace

Settings::Batch::Batch()
{
    if (settingsBatch().depth++ == 0)
        settingsBatch().store = std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}

Settings::Batch::~Batch()
{
    if (--settingsBatch().depth > 0)
        return;
    settingsBatch().store->sync();
    settingsBatch().store.reset();
}

QString Settings::filePath() { return Paths::dataFile(QStringLiteral("trimlog.ini")); }

QString Settings::read(const QString& keyPath, const QString& valueName, const QString& defaultValue)
{
    if (valueName.isEmpty())
        return defaultValue;
    std::optional<QSettings> own;
    const QVariant value = settingsStore(own).value(settingsKey(keyPath, valueName));
    return value.isValid() ? value.toString() : defaultValue;
}

bool Settings::write(const QString& keyPath, const QString& valueName, const QString& value)
{
    if (valueName.isEmpty())
        return false;
    std::optional<QSettings> own;
    QSettings& store = settingsStore(own);
    store.setValue(settingsKey(keyPath, valueName), value);
    return settingsWritten(store);
}

bool Settings::remove(const QString& keyPath, const QString& valueName)
{
    if (valueName.isEmpty())
        return false;
    std::optional<QSettings> own;
    QSettings& store = settingsStore(own);
    const QString key = settingsKey(keyPath, valueName);
    // QSettings would also remove a subkey of that name; the value alone goes.
    if (!store.contains(key))
        return true;
    store.remove(key);
    return settingsWritten(store);
}

bool Settings::exists(const QString& keyPath, const QString& valueName)
{
    std::optional<QSettings> own;
    return !valueName.isEmpty() && settingsStore(own).contains(settingsKey(keyPath, valueName));
}

QString Settings::fromBool(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

} // namespace platform
