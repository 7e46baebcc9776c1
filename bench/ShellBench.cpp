// The program as a whole over a large profile: the start-up until the main window shows, File >
// Exit until the data file is closed, switching profiles, the all-dates export of meals and one
// journal day printed to a PDF file; each beside its floor, the same SQL run bare (the start-up's
// with the opening of the file, the print's with the same lines drawn on a PDF by QPainter).
// Usage: shell_bench [--years=N] [benchmark options]
#include "BenchSupport.h"
#include "ProgramRun.h"
#include "StatementLog.h"

#include "core/MainDb.h"
#include "core/MainState.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/PrintCapture.h"
#include "profiles/ProfileSwitch.h"
#include "shell/ShowForm.h"
#include "shell/WorkingWindow.h"
#include "shell/frmMDI.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>
#include <optional>

namespace {

struct Shell {
    bench::ProgramRun program;
    QList<bench::LoggedStatement> startUp;
    QList<bench::LoggedStatement> shutDown;
    QList<bench::LoggedStatement> switches[2];
    QList<bench::LoggedStatement> exportRows;
    QList<bench::LoggedStatement> printDay;
    QStringList printedTexts;
    qint64 exportBytes = 0;
    QTemporaryDir output;
};

Shell* shellRun = nullptr;

const char* const kProfiles[2] = {"-1", "1"}; // a sample profile and the large one

// The switches happen on the large profile's last day: its weighings end there, and a switch on a
// later date would open on a month without any, which its user, weighing in daily, never sees.
struct OnTheLastDay {
    OnTheLastDay() { platform::Clock::setFixed(QDateTime(shellRun->program.spec().lastDay, QTime(12, 0))); }
    ~OnTheLastDay() { platform::Clock::reset(); }
    OnTheLastDay(const OnTheLastDay&) = delete;
    OnTheLastDay& operator=(const OnTheLastDay&) = delete;
};

QWidget* journal() { return shell::workingWindow(QStringLiteral("frmDiary")); }

void showJournal(bool allDates)
{
    shell::mainWindow()->mnuViewDiary->trigger();
    shell::refreshView(journal(), allDates);
    bench::ProgramRun::settle();
}

// The day printed is the large profile's last, full of meals, picked as on the calendar: the
// day the journal would open on otherwise (today, or a day an earlier benchmark left active) has
// none, and its print only says so.
void showLastDayInJournal()
{
    core::mainState().ActiveDate = shellRun->program.spec().lastDay;
    showJournal(false);
}

QString exportPath() { return shellRun->output.filePath(QStringLiteral("meals.txt")); }

void exportMeals()
{
    shellRun->program.answers().file = exportPath();
    shell::mainWindow()->mnuFileExportMeals->trigger();
}

void printMeals()
{
    journal()->findChild<QPushButton*>(QStringLiteral("cmdPrintMeal"))->click();
}

// One run of each action with its statements logged: the floors run them again.
bool record(Shell& s)
{
    if (!s.output.isValid())
        return false;
    {
        bench::StatementLog log;
        if (!s.program.start())
            return false;
        s.startUp = log.statements();
    }
    {
        const OnTheLastDay lastDay;
        for (int i = 0; i < 2; ++i) {
            bench::StatementLog log;
            profiles::LoadData(QString::fromLatin1(kProfiles[i]));
            s.switches[i] = log.statements();
        }
    }
    showJournal(true);
    {
        bench::StatementLog log;
        exportMeals();
        s.exportRows = log.statements();
    }
    s.exportBytes = QFileInfo(exportPath()).size();
    {
        showLastDayInJournal();
        platform::PrintCapture capture(s.output.path());
        bench::StatementLog log;
        printMeals();
        s.printDay = log.statements();
        if (!capture.documents().isEmpty())
            s.printedTexts = capture.documents().first().texts();
    }
    {
        bench::StatementLog log;
        s.program.exit();
        s.shutDown = log.statements();
    }
    std::fprintf(stderr, "export: %lld bytes; printed lines: %lld\n", s.exportBytes, qint64(s.printedTexts.size()));
    return s.exportBytes > 0 && !s.printedTexts.isEmpty();
}

void BM_StartUp(benchmark::State& state)
{
    for (auto _ : state) {
        shellRun->program.start();
        state.PauseTiming();
        shellRun->program.exit();
        state.ResumeTiming();
    }
}

// Opening the file as the program does and the start-up's statements.
void BM_StartUpFloor(benchmark::State& state)
{
    for (auto _ : state) {
        platform::Database db;
        db.open(core::mainDbFile());
        bench::replay(db, shellRun->startUp);
        db.close();
    }
}

void BM_ShutDown(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        shellRun->program.start();
        state.ResumeTiming();
        shellRun->program.exit();
    }
}

void BM_ShutDownFloor(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        platform::Database db;
        db.open(core::mainDbFile());
        state.ResumeTiming();
        bench::replay(db, shellRun->shutDown);
        db.close();
    }
}

// Between the program running and the start of the next benchmark, the program stays open.
struct Running {
    Running() { shellRun->program.start(); }
    ~Running() { shellRun->program.exit(); }
};

void BM_SwitchProfile(benchmark::State& state)
{
    Running running;
    const OnTheLastDay lastDay;
    int k = 0;
    for (auto _ : state) {
        profiles::LoadData(QString::fromLatin1(kProfiles[k++ % 2]));
        // What the event loop does after the switch: deletes what it let go of, paints the rest.
        bench::ProgramRun::settle();
    }
}

void BM_SwitchProfileFloor(benchmark::State& state)
{
    Running running;
    const OnTheLastDay lastDay;
    int k = 0;
    for (auto _ : state)
        bench::replay(core::MainDB(), shellRun->switches[k++ % 2]);
}

// The memory an export's rows free goes back to the system or not depending on what the heap
// holds above it, so the same work took up to nearly twice as long in one run as in another.
// Each export and each floor starts with the freed memory returned, as a run's first export does.
void returnFreedMemory() { malloc_trim(0); }

// Each export starts where the user's does: the all-dates view just shown, its first screen
// read (an export after another would find every row read already).
void BM_ExportMeals(benchmark::State& state)
{
    Running running;
    for (auto _ : state) {
        state.PauseTiming();
        showJournal(true);
        returnFreedMemory();
        state.ResumeTiming();
        exportMeals();
    }
}

// Every meal of the profile read as the all-dates view orders them (the export reads the rows
// the view has not), the export's own statements, and a file of the same size written. The rows
// are let go untimed, as the export's stay in the view until it is next shown.
void BM_ExportMealsFloor(benchmark::State& state)
{
    Running running;
    const QByteArray bytes(shellRun->exportBytes, 'x');
    const qint64 person = shellRun->program.spec().personId;
    std::optional<platform::QueryResult> meals;
    for (auto _ : state) {
        state.PauseTiming();
        meals.reset();
        returnFreedMemory();
        state.ResumeTiming();
        meals = core::MainDB().query(QStringLiteral("SELECT meals.* FROM meals WHERE PersonID = ? AND IsPlanned = 0 "
                                                    "ORDER BY meals.ThisDate DESC, meals.MealTypeID, meals.RecordID"),
                                     {person});
        benchmark::DoNotOptimize(meals);
        bench::replay(core::MainDB(), shellRun->exportRows);
        QFile file(exportPath());
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
}

void BM_PrintDay(benchmark::State& state)
{
    Running running;
    showLastDayInJournal();
    platform::PrintCapture capture(shellRun->output.path());
    for (auto _ : state)
        printMeals();
    if (capture.documents().size() != qsizetype(state.iterations()))
        state.SkipWithError("a print made no document");
}

// The print's statements, and its lines drawn with QPainter on a PDF page.
void BM_PrintDayFloor(benchmark::State& state)
{
    Running running;
    for (auto _ : state) {
        bench::replay(core::MainDB(), shellRun->printDay);
        QPdfWriter pdf(shellRun->output.filePath(QStringLiteral("floor.pdf")));
        QPainter painter(&pdf);
        int y = 0;
        for (const QString& text : shellRun->printedTexts)
            painter.drawText(0, y += 200, text);
    }
}

void registerAll()
{
    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("StartUp", BM_StartUp)->Unit(ms);
    benchmark::RegisterBenchmark("StartUpFloor", BM_StartUpFloor)->Unit(ms);
    benchmark::RegisterBenchmark("ShutDown", BM_ShutDown)->Unit(ms);
    benchmark::RegisterBenchmark("ShutDownFloor", BM_ShutDownFloor)->Unit(ms);
    benchmark::RegisterBenchmark("SwitchProfile", BM_SwitchProfile)->Unit(ms);
    benchmark::RegisterBenchmark("SwitchProfileFloor", BM_SwitchProfileFloor)->Unit(ms);
    benchmark::RegisterBenchmark("ExportMeals", BM_ExportMeals)->Unit(ms);
    benchmark::RegisterBenchmark("ExportMealsFloor", BM_ExportMealsFloor)->Unit(ms);
    benchmark::RegisterBenchmark("PrintDay", BM_PrintDay)->Unit(ms);
    benchmark::RegisterBenchmark("PrintDayFloor", BM_PrintDayFloor)->Unit(ms);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnProgram(argc, argv, shellRun, record, registerAll); }
