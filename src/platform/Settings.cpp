#include "platform/Settings.h"

#include "platform/DataOwner.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/StorePause.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>

#include <cerrno>
#include <memory>
#include <optional>
#include <utility>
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

// The changes of the batch open (or of a unit): a value, or none for a value removed.
using Changes = QMap<QString, std::optional<QString>>;

struct SettingsBatch {
    int depth = 0;
    Changes changes;
    bool refused = false; // a write of the batch was refused: none of it may reach the file
};

SettingsBatch& settingsBatch()
{
    static SettingsBatch batch;
    return batch;
}

bool inBatch() { return settingsBatch().depth > 0; }

// A write refused because the data folder moved away refuses its whole batch: nothing of it may
// reach the folder now at the path.
bool refusedWrite()
{
    if (inBatch())
        settingsBatch().refused = true;
    return false;
}

// A free name beside the file of the form Qt gives its temporary files ("trimlog.ini.Ab12Cd"),
// which the start clears when a killed write left it.
QString freshName(const QString& path)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    for (;;) {
        QString name = path + u'.';
        for (int i = 0; i < 6; ++i)
            name += letters.at(int(QRandomGenerator::global()->bounded(quint32(letters.size()))));
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            return name;
    }
}

// A settings file's write: the changes are written over a fresh copy of the settings file, which
// then takes target's place by one rename. A store of QSettings keeps a write the disk refused
// in the program's shared cache of its file and writes it at the next use of that file; the copy
// is never used again, so a refused write leaves nothing behind, in a file or in memory. The
// settings file's own lock (QSettings' protocol) keeps another program's write out meanwhile.
bool writeOverCopy(const Changes& changes, const QString& target)
{
    const QString file = Settings::filePath();
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.tryLock(10000))
        return false;
    const QString copy = freshName(file);
    bool written = !QFileInfo::exists(file) || FileOps::copy(file, copy);
    if (written) {
        QSettings store(copy, QSettings::IniFormat);
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            // QSettings would also remove a subkey of that name; the value alone goes.
            if (it.value())
                store.setValue(it.key(), *it.value());
            else if (store.contains(it.key()))
                store.remove(it.key());
        }
        // Every write of a settings file passes the store seam first.
        StorePause::beforeSettingsWrite(QFileInfo(target).fileName());
        store.sync();
        written = store.status() == QSettings::NoError;
    }
    written = written && FileOps::moveIntoPlace(copy, target);
    if (!written)
        FileOps::remove(copy);
    return written;
}

// What the file holds under key, or what the batch open changed it to.
std::optional<QVariant> batchValue(const QString& key)
{
    const Changes& changes = settingsBatch().changes;
    const auto it = changes.constFind(key);
    if (it == changes.cend())
        return std::nullopt;
    return it.value() ? QVariant(*it.value()) : QVariant();
}

// A change of the file: kept by the batch open, else written now.
bool change(const QString& key, const std::optional<QString>& value)
{
    // The file by its path would be another folder's.
    if (Paths::dataDirMoved())
        return refusedWrite();
    Settings::Batch batch;
    settingsBatch().changes.insert(key, value);
    return batch.end();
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

Settings::Batch::Batch() { ++settingsBatch().depth; }

Settings::Batch::~Batch() { end(); }

bool Settings::Batch::end()
{
    if (std::exchange(ended_, true))
        return written_;
    SettingsBatch& batch = settingsBatch();
    written_ = !batch.refused && !Paths::dataDirMoved();
    if (--batch.depth > 0)
        return written_;
    const Changes changes = std::exchange(batch.changes, {});
    batch.refused = false;
    written_ = written_ && (changes.isEmpty() || writeOverCopy(changes, filePath()));
    return written_;
}

// What a unit sets aside while it runs: the batch open around it.
struct Settings::Unit::Outer {
    int depth = 0;
    Changes changes;
    bool refused = false;
};

Settings::Unit::Unit(int stamp)
    : stamp_(stamp), outer_(std::make_unique<Outer>())
{
    SettingsBatch& batch = settingsBatch();
    *outer_ = {std::exchange(batch.depth, 1), std::exchange(batch.changes, {}), std::exchange(batch.refused, false)};
}

Settings::Unit::~Unit()
{
    release();
    if (!completing_)
        FileOps::remove(pendingFilePath());
}

// The unit's changes go; a batch set aside takes their place again.
void Settings::Unit::release()
{
    if (!open_)
        return;
    open_ = false;
    SettingsBatch& batch = settingsBatch();
    batch.depth = outer_->depth;
    batch.changes = std::move(outer_->changes);
    batch.refused = outer_->refused;
}

bool Settings::Unit::prepare()
{
    if (!open_ || Paths::dataDirMoved() || settingsBatch().refused) {
        release();
        return false;
    }
    // The copy holds every setting, or it would lose those it lacks when it takes the file's place.
    Changes changes = settingsBatch().changes;
    changes.insert(stampKey(), QString::number(stamp_));
    release();
    // On the disk, under its name, before the data file says the save was made.
    return writeOverCopy(changes, pendingFilePath());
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
    if (const QString closed = adopted ? DataOwner::closeToOthers(pending) : QString(); !closed.isEmpty())
        notes->append(closed);
    bool done = adopted ? FileOps::moveIntoPlace(pending, filePath())
                        : FileOps::clearLeftover(pending, notes, MaxSettingsFileBytes);
    // Only the copy of the program that holds the data folder writes the copy: its lock is a kill's.
    done = FileOps::clearLeftover(lockOf(pending), notes, MaxLockFileBytes) && done;
    if (!heldByARunningProcess(lockOf(filePath())))
        done = FileOps::clearLeftover(lockOf(filePath()), notes, MaxLockFileBytes) && done;
    // A write goes to a copy under the file's name and six letters, which Qt writes under its own
    // name and six more (its lock beside it), then renames.
    const QDir folder(Paths::dataDir());
    const QString name = QFileInfo(filePath()).fileName();
    const QRegularExpression temporary(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(name) + QStringLiteral("(\\.pending)?(\\.[A-Za-z0-9]{6}){1,2}(\\.lock)?")));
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
    const QString key = settingsKey(keyPath, valueName);
    QVariant value;
    if (const std::optional<QVariant> changed = batchValue(key))
        value = *changed;
    else // built afresh on the explicit file: it follows the data folder wherever it is
        value = QSettings(filePath(), QSettings::IniFormat).value(key);
    return value.isValid() ? value.toString() : defaultValue;
}

bool Settings::write(const QString& keyPath, const QString& valueName, const QString& value)
{
    return !valueName.isEmpty() && change(settingsKey(keyPath, valueName), value);
}

bool Settings::remove(const QString& keyPath, const QString& valueName)
{
    if (valueName.isEmpty())
        return false;
    if (!exists(keyPath, valueName))
        return true; // a missing value counts as removed
    return change(settingsKey(keyPath, valueName), std::nullopt);
}

bool Settings::exists(const QString& keyPath, const QString& valueName)
{
    if (valueName.isEmpty())
        return false;
    const QString key = settingsKey(keyPath, valueName);
    if (const std::optional<QVariant> changed = batchValue(key))
        return changed->isValid();
    return QSettings(filePath(), QSettings::IniFormat).contains(key);
}

QString Settings::fromBool(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

} // namespace platform
