// What the start finds under the name of each file it adopts or cleans (the settings copy a save
// hands over, the locks and temporary files of a settings write, the working files of the saves): of each kind a kill, the user or another program may leave there,
// only what the program itself can have written is adopted or removed; anything else is set aside,
// never followed or read, with a line in the error log, and the saves that follow work.

#include "ShellFixture.h"

#include "app/ProgramHooks.h"
#include "core/MainDb.h"
#include "core/SaveWithSettings.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "shell/frmMDI.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace shelltest {
namespace {

namespace keys = platform::keys;

enum class Kind { Link, Folder, Huge, Empty, Garbage };
enum class After { SetAside, Removed };

// The stamp the data file holds: a settings copy with it is one whose save was committed.
constexpr int HeldStamp = 7;

// A settings copy a committed save would hand over, which sets the daily loss shown off.
QByteArray committedCopy()
{
    return QByteArrayLiteral("[Save]\nStamp=") + QByteArray::number(HeldStamp)
           + QByteArrayLiteral("\n\n[Software]\nNorvale%20Software\\Trimlog\\2.0\\ShowLoss=0\n");
}

// Far larger than any settings or lock file the program writes, yet a committed copy at its head.
QByteArray huge() { return committedCopy() + QByteArray(2 << 20, '\n'); }

QByteArray garbage()
{
    QByteArray bytes;
    for (int i = 0; i < 3000; ++i)
        bytes.append(char((i * 37 + 11) % 256));
    return bytes;
}

// A name under the data folder and what the start leaves of each kind found there.
struct Name {
    const char* path;
    After link, folder, huge, empty, garbage;

    After after(Kind kind) const
    {
        switch (kind) {
        case Kind::Link: return link;
        case Kind::Folder: return folder;
        case Kind::Huge: return huge;
        case Kind::Empty: return empty;
        case Kind::Garbage: return garbage;
        }
        return link;
    }
};

constexpr After A = After::SetAside, R = After::Removed;

const Name names[] = {
    // read only when no larger than a settings file; without a stamp it was never committed
    {"trimlog.ini.pending", A, A, A, R, R},
    {"trimlog.ini.pending.lock", A, A, A, R, R},
    {"trimlog.ini.lock", A, A, A, R, R},
    {"trimlog.ini.Ab12Cd", A, A, R, R, R},
    {"trimlog.ini.pending.x9Y8z7", A, A, R, R, R},
    {"tlg.cmp", A, A, R, R, R},
    {"tlg.cmp-journal", A, A, R, R, R},
    {"tlgimport.tmp", A, A, R, R, R},
    {"tlgimport.tmp-journal", A, A, R, R, R},
    {"tlgrestore.tmp", A, A, R, R, R},
    {"tlgrestore.tmp-journal", A, A, R, R, R},
    {"tlg.dat.part", A, A, R, R, R},
    {"tlg.dat.part-journal", A, A, R, R, R},
    {"tlg2x.dat-journal", A, A, R, R, R},
    {"Backup/tlgbak.zip.part", A, A, R, R, R},
    {"Backup/tlgbak.zip.part.Xq3Zr9", A, A, R, R, R},
};

class StartLeftovers : public ShellFixture, public ::testing::WithParamInterface<Kind> {
protected:
    QString dataPath(const char* name) const { return folders->dataDir() + u'/' + QLatin1String(name); }
    // Where a link of a name points: a committed settings copy outside the data folder.
    QString target(const char* name) const { return outside.filePath(QString::fromLatin1(name).section(u'/', -1)); }

    void leave(const char* name, Kind kind)
    {
        const QString path = dataPath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        const auto write = [](const QString& file, const QByteArray& bytes) {
            QFile f(file);
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        switch (kind) {
        case Kind::Link:
            ASSERT_TRUE(write(target(name), committedCopy()));
            ASSERT_TRUE(QFile::link(target(name), path));
            break;
        case Kind::Folder:
            ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
            break;
        case Kind::Huge: ASSERT_TRUE(write(path, huge())); break;
        case Kind::Empty: ASSERT_TRUE(write(path, {})); break;
        case Kind::Garbage: ASSERT_TRUE(write(path, garbage())); break;
        }
    }

    QStringList setAside(const char* name) const
    {
        const QFileInfo info(dataPath(name));
        return info.dir().entryList({info.fileName() + QStringLiteral(".set-aside-*")},
                                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    bool there(const char* name) const
    {
        const QFileInfo info(dataPath(name));
        return info.exists() || info.isSymLink();
    }

    QTemporaryDir outside;
};

} // namespace

TEST_P(StartLeftovers, OnlyWhatTheProgramWroteIsAdoptedOrRemoved)
{
    const Kind kind = GetParam();
    changeDataFile({"INSERT INTO people (PersonID, PersonName, Goal) VALUES (1, 'Ann', 150)",
                    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (1, '2024-03-01', 180)",
                    QStringLiteral("PRAGMA user_version = %1").arg(HeldStamp)});
    store(keys::ShowLoss, QStringLiteral("-1"));
    for (const Name& name : names)
        leave(name.path, kind);

    installProgramHooks();
    ASSERT_NE(runMain(), nullptr);

    const QStringList log = logLines();
    for (const Name& name : names) {
        SCOPED_TRACE(name.path);
        const After after = name.after(kind);
        const bool movedAway = after == After::SetAside;
        EXPECT_FALSE(there(name.path)) << "the name is free";
        EXPECT_EQ(setAside(name.path).size(), movedAway ? 1 : 0) << setAside(name.path).join(u' ').toStdString();
        EXPECT_EQ(log.filter(dataPath(name.path) + QStringLiteral(" is ")).size(), movedAway ? 1 : 0)
            << log.join(u'\n').toStdString();
        if (kind == Kind::Link) {
            EXPECT_EQ(testsupport::readFile(target(name.path)), committedCopy()) << "what a link points at is never touched";
        }
    }
    // Nothing foreign was handed over: the settings are the file's own, in a file of their own.
    EXPECT_FALSE(QFileInfo(platform::Settings::filePath()).isSymLink());
    EXPECT_EQ(stored(keys::ShowLoss), "-1");

    // The saves that follow write the data folder's files, and only those.
    const core::SaveWithSettingsResult saved = core::saveWithSettings(
        core::MainDB(), [] { return core::MainDB().execute("UPDATE people SET PersonName = 'Saved' WHERE PersonID = 1"); },
        [] { platform::Settings::write(keys::ProgramKey, keys::ShowLoss, "0"); });
    EXPECT_TRUE(saved.ok) << saved.reason.toStdString();
    store(keys::ShowSplash, QStringLiteral("0"));
    EXPECT_EQ(stored(keys::ShowLoss), "0");
    EXPECT_FALSE(QFileInfo(platform::Settings::filePath()).isSymLink());
    for (const Name& name : names) {
        if (kind == Kind::Link) {
            EXPECT_EQ(testsupport::readFile(target(name.path)), committedCopy()) << name.path;
        }
    }
}

std::string kindName(const ::testing::TestParamInfo<Kind>& info)
{
    const char* kinds[] = {"Link", "Folder", "Huge", "Empty", "Garbage"};
    return kinds[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, StartLeftovers,
                         ::testing::Values(Kind::Link, Kind::Folder, Kind::Huge, Kind::Empty, Kind::Garbage), kindName);

} // namespace shelltest
