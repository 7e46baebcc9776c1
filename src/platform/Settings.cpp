#include "platform/Settings.h"

#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/StorePause.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>

#include <cerrno>
#include <memory>
#include <optional>
#include <signal.h>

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

// Every write of a settings file passes the store seam first.
void syncStore(QSettings& store)
{
    StorePause::beforeSettingsWrite(QFileInfo(store.fileName()).fileName());
    store.sync();
}

// Outside a batch the change reaches the file now.
bool settingsWritten(QSettings& store)
{
    if (!settingsBatch().store)
        syncStore(store);
    return store.status() == QSettings::NoError;
}

// A settings file is a few kilobytes: a copy much larger is none that a save wrote.
constexpr qint64 MaxSettingsFileBytes = 1 << 20;

// QSettings locks a file it writes with this file beside it: a process id and two names.
QString lockOf(const QString& path) { return path + QStringLiteral(".lock"); }
constexpr qint64 MaxLockFileBytes = 4096;

// A lock of the settings file that a running process holds (the lessons' selector may be writing
// the file this moment), on this computer or another.
bool heldByARunningProcess(const QString& lock)
{
    qint64 pid = 0;
    QString host, program;
    if (FileOps::judge(lock, MaxLockFileBytes).kind != FileOps::Found::Kind::Own
        || !QLockFile(lock).getLockInfo(&pid, &host, &program) || pid <= 0)
        return false;
    return host != QSysInfo::machineHostName() || ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

bool isOwnCopy(const QString& path)
{
    return FileOps::judge(path, MaxSettingsFileBytes).kind == FileOps::Found::Kind::Own;
}

// The stamp's place in the copy; it stays in the settings file after the copy took its place.
const QString& stampKey()
{
    static const QString key = QStringLiteral("Save/Stamp");
    return key;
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
    syncStore(*settingsBatch().store);
    settingsBatch().store.reset();
}

Settings::Unit::Unit(int stamp)
    : stamp_(stamp)
{
    const QString pending = pendingFilePath();
    // The copy must hold every setting, or it would lose those it lacks when it takes the file's place.
    copied_ = QFileInfo::exists(filePath()) ? FileOps::copy(filePath(), pending, true) : FileOps::remove(pending);
    SettingsBatch& batch = settingsBatch();
    outer_ = std::move(batch.store);
    outerDepth_ = batch.depth;
    batch.depth = 1;
    batch.store = std::make_unique<QSettings>(pending, QSettings::IniFormat);
}

Settings::Unit::~Unit()
{
    release();
    if (!completing_)
        FileOps::remove(pendingFilePath());
}

// The copy's store goes; a batch set aside takes its place again.
void Settings::Unit::release()
{
    if (!open_)
        return;
    open_ = false;
    SettingsBatch& batch = settingsBatch();
    batch.store = std::move(outer_);
    batch.depth = outerDepth_;
}

bool Settings::Unit::prepare()
{
    if (!open_ || Paths::dataDirMoved()) {
        release();
        return false;
    }
    QSettings& store = *settingsBatch().store;
    store.setValue(stampKey(), QString::number(stamp_));
    syncStore(store);
    const bool written = copied_ && store.status() == QSettings::NoError;
    release();
    // On the disk, under its name, before the data file says the save was made.
    return written && FileOps::syncFile(pendingFilePath()) && FileOps::syncDir(Paths::dataDir());
}

bool Settings::Unit::complete()
{
    completing_ = true;
    StorePause::beforeSettingsWrite(QStringLiteral("%1 renamed over %2")
                                        .arg(QFileInfo(pendingFilePath()).fileName(), QFileInfo(filePath()).fileName()));
    return FileOps::moveIntoPlace(pendingFilePath(), filePath());
}

QString Settings::pendingFilePath() { return filePath() + QStringLiteral(".pending"); }

std::optional<int> Settings::pendingStamp()
{
    if (!isOwnCopy(pendingFilePath()))
        return std::nullopt;
    bool ok = false;
    const int stamp = QSettings(pendingFilePath(), QSettings::IniFormat).value(stampKey()).toString().toInt(&ok);
    return ok ? std::optional<int>(stamp) : std::nullopt;
}

bool Settings::finishPending(bool committed, QStringList* notes)
{
    const QString pending = pendingFilePath();
    const bool adopted = committed && isOwnCopy(pending);
    // In the settings' place it is the user's alone, as the file it replaces.
    if (const QString closed = adopted ? FileOps::closeToOthers(pending) : QString(); !closed.isEmpty())
        notes->append(closed);
    bool done = adopted ? FileOps::moveIntoPlace(pending, filePath())
                        : FileOps::clearLeftover(pending, notes, MaxSettingsFileBytes);
    // Only the copy of the program that holds the data folder writes the copy: its lock is a kill's.
    done = FileOps::clearLeftover(lockOf(pending), notes, MaxLockFileBytes) && done;
    if (!heldByARunningProcess(lockOf(filePath())))
        done = FileOps::clearLeftover(lockOf(filePath()), notes, MaxLockFileBytes) && done;
    // Qt writes a settings file under its name and six letters, then renames it.
    const QDir folder(Paths::dataDir());
    const QString name = QFileInfo(filePath()).fileName();
    const QRegularExpression temporary(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(name) + QStringLiteral("(\\.pending)?\\.[A-Za-z0-9]{6}")));
    const QStringList entries = folder.entryList({name + QStringLiteral(".*")},
                                                 QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& left : entries) {
        if (temporary.match(left).hasMatch())
            done = FileOps::clearLeftover(folder.filePath(left), notes) && done;
    }
    return done;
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
    // The file by its path would be another folder's.
    if (valueName.isEmpty() || Paths::dataDirMoved())
        return false;
    std::optional<QSettings> own;
    QSettings& store = settingsStore(own);
    store.setValue(settingsKey(keyPath, valueName), value);
    return settingsWritten(store);
}

bool Settings::remove(const QString& keyPath, const QString& valueName)
{
    if (valueName.isEmpty() || Paths::dataDirMoved())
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
