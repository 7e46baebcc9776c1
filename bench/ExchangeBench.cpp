// The long work over a large profile: Backup Now (the compaction and the archive), Restore Now
// (the archive's data file checked and put in place) and the import of a data file of version
// 2.5 of the same profile into an empty data file; each until the program is about to start
// again (the restart itself is the start-up's), beside its floor: VACUUM INTO with its flush and
// rename and libzip over the same file; libzip's extraction, flushed and renamed; one INSERT ...
// SELECT per table into a copy of the empty data file, flushed and renamed.
// Usage: exchange_bench [--years=N] [benchmark options]
#include "BenchSupport.h"
#include "ProgramRun.h"

#include "core/MainDb.h"
#include "dbtool/FixtureBuilder.h"
#include "exchange/BackupArchive.h"
#include "exchange/ConvertData.h"
#include "exchange/TableConversion.h"
#include "exchange/frmBackup.h"
#include "exchange/frmRestore.h"
#include "platform/Database.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/ZipArchive.h"
#include "shell/frmMDI.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using platform::FileOps;

struct Exchange {
    bench::ProgramRun program;
    QTemporaryDir work;
    QString profileFile; // the generated profile as it was made
    QString backupFolder;
    QString oldFolder; // holds the profile brought down to 2.5 as tlg.dat
};

Exchange* run = nullptr;

QString workFile(const QString& name) { return run->work.filePath(name); }

// The program as the restart leaves it, on the data file given.
void restartOn(const QString& dataFile)
{
    run->program.exit();
    FileOps::remove(core::mainDbFile());
    FileOps::copy(dataFile, core::mainDbFile());
    run->program.start();
}

// Works the window the command opened: its folder typed and its OK pressed.
template<typename Window>
void runWindow(const QString& folder)
{
    Window window;
    window.txtDirectory->setText(folder);
    window.cmdOK_Click();
}

bool record(Exchange& c)
{
    c.profileFile = workFile(QStringLiteral("profile.dat"));
    c.backupFolder = workFile(QStringLiteral("Backup"));
    c.oldFolder = workFile(QStringLiteral("old"));
    if (!c.work.isValid() || !QDir().mkpath(c.backupFolder) || !QDir().mkpath(c.oldFolder)
        || !FileOps::copy(core::mainDbFile(), c.profileFile))
        return false;
    try {
        dbtool::FixtureBuilder::bringDown(c.profileFile, QDir(c.oldFolder).filePath(QString::fromLatin1(core::MainDbName)),
                                          QStringLiteral("2.5"));
    } catch (...) {
        std::fprintf(stderr, "the profile could not be brought down to 2.5\n");
        return false;
    }
    return c.program.start() != nullptr;
}

void BM_Backup(benchmark::State& state)
{
    for (auto _ : state) {
        runWindow<exchange::frmBackup>(run->backupFolder);
        state.PauseTiming();
        bench::ProgramRun::settle();
        state.ResumeTiming();
    }
}

// VACUUM INTO a new file, flushed and renamed, then the archive of it.
void BM_BackupFloor(benchmark::State& state)
{
    const QString compacted = workFile(QStringLiteral("compacted.dat"));
    const QString archive = workFile(QStringLiteral("floor.zip"));
    for (auto _ : state) {
        FileOps::remove(compacted);
        platform::Database db;
        db.open(run->profileFile);
        db.execute(QStringLiteral("VACUUM INTO ?"), {compacted + QStringLiteral(".tmp")});
        db.close();
        FileOps::syncFile(compacted + QStringLiteral(".tmp"));
        FileOps::rename(compacted + QStringLiteral(".tmp"), compacted);
        platform::ZipArchive::create(archive, {{QString::fromLatin1(core::MainDbName), compacted}});
    }
}

// Restore reads the archive Backup Now leaves; run alone, it makes one first.
void ensureBackupArchive()
{
    if (QFileInfo::exists(exchange::backupArchivePath(run->backupFolder)))
        return;
    runWindow<exchange::frmBackup>(run->backupFolder);
    bench::ProgramRun::settle();
}

void BM_Restore(benchmark::State& state)
{
    ensureBackupArchive();
    for (auto _ : state) {
        runWindow<exchange::frmRestore>(run->backupFolder);
        state.PauseTiming();
        bench::ProgramRun::settle();
        state.ResumeTiming();
    }
}

// The entry extracted, flushed and renamed.
void BM_RestoreFloor(benchmark::State& state)
{
    const QString archive = exchange::backupArchivePath(run->backupFolder);
    const QString target = workFile(QStringLiteral("restored.dat"));
    ensureBackupArchive();
    for (auto _ : state) {
        platform::ZipArchive::extract(archive, QString::fromLatin1(core::MainDbName), run->work.path(),
                                      QStringLiteral("restored.tmp"));
        FileOps::syncFile(workFile(QStringLiteral("restored.tmp")));
        FileOps::rename(workFile(QStringLiteral("restored.tmp")), target);
    }
}

void BM_Import(benchmark::State& state)
{
    const QString empty = platform::Paths::shippedFile(QStringLiteral("tlg2x.dat"));
    for (auto _ : state) {
        state.PauseTiming();
        restartOn(empty);
        state.ResumeTiming();
        exchange::ConvertData(exchange::PreviousVexa, run->oldFolder, false);
        state.PauseTiming();
        bench::ProgramRun::settle();
        state.ResumeTiming();
    }
    restartOn(run->profileFile);
}

// The columns both files have, by name.
QString sharedColumns(platform::Database& db, const QString& table)
{
    QStringList old;
    for (const platform::FieldInfo& field : db.tableFields(table, QStringLiteral("old")))
        old << field.name.toLower();
    QStringList shared;
    for (const platform::FieldInfo& field : db.tableFields(table))
        if (old.contains(field.name.toLower()))
            shared << field.name;
    return shared.join(QStringLiteral(", "));
}

// A copy of the empty data file, each table's rows of the old file in one INSERT ... SELECT, in
// one transaction, then flushed and renamed.
void BM_ImportFloor(benchmark::State& state)
{
    const QString empty = platform::Paths::shippedFile(QStringLiteral("tlg2x.dat"));
    const QString oldFile = QDir(run->oldFolder).filePath(QString::fromLatin1(core::MainDbName));
    const QString target = workFile(QStringLiteral("imported.dat"));
    for (auto _ : state) {
        FileOps::remove(target + QStringLiteral(".tmp"));
        FileOps::copy(empty, target + QStringLiteral(".tmp"));
        platform::Database db;
        db.open(target + QStringLiteral(".tmp"));
        db.attach(oldFile, QStringLiteral("old"));
        db.execute(QStringLiteral("BEGIN"));
        for (const QString& table : exchange::conversionTables()) {
            if (!db.tableExists(table, QStringLiteral("old")) || !db.tableExists(table))
                continue;
            const QString columns = sharedColumns(db, table);
            db.execute(QStringLiteral("INSERT OR REPLACE INTO main.%1 (%2) SELECT %2 FROM old.%1").arg(table, columns));
        }
        db.execute(QStringLiteral("COMMIT"));
        db.close();
        FileOps::syncFile(target + QStringLiteral(".tmp"));
        FileOps::rename(target + QStringLiteral(".tmp"), target);
    }
}

void registerAll()
{
    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("Backup", BM_Backup)->Unit(ms);
    benchmark::RegisterBenchmark("BackupFloor", BM_BackupFloor)->Unit(ms);
    benchmark::RegisterBenchmark("Restore", BM_Restore)->Unit(ms);
    benchmark::RegisterBenchmark("RestoreFloor", BM_RestoreFloor)->Unit(ms);
    benchmark::RegisterBenchmark("Import", BM_Import)->Unit(ms);
    benchmark::RegisterBenchmark("ImportFloor", BM_ImportFloor)->Unit(ms);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnProgram(argc, argv, run, record, registerAll); }
