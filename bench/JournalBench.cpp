// The journal over a large profile: showing one day (the day's rows of every tab, the water row,
// the totals against the targets and the net calories), the all-dates view's first screen (the
// layouts and every row of every tab bound), and the bare SQL statements each needs, run directly.
// Usage: journal_bench [--years=N] [benchmark options]
#include "BenchSupport.h"
#include "JournalHostWindow.h"
#include "ProfileGenerator.h"

#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/OptionSet.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "journal/DayTotals.h"
#include "journal/JournalDate.h"
#include "journal/JournalHooks.h"
#include "journal/JournalViews.h"
#include "journal/Water.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "units/NumberText.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

struct Profile {
    QTemporaryDir folder;
    bench::ProfileSpec spec;
    std::unique_ptr<tests::JournalHostWindow> window;
    QDate day;
};

Profile* profile = nullptr;

bool prepare(Profile& p, int years)
{
    platform::Paths::setShippedDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/trimlog"));
    platform::Paths::setDataDir(p.folder.path());
    p.spec.days = int(years * 365.25);
    QString error;
    const auto counts = bench::generateProfileFile(platform::Paths::shippedFile(QStringLiteral("tlg2x.dat")),
                                                   core::mainDbFile(), p.spec, &error);
    if (!counts || !core::openMainDB().ok()) {
        std::fprintf(stderr, "journal_bench: %s\n", qPrintable(error));
        return false;
    }
    std::fprintf(stderr, "profile: %d weights, %d meals, %d exercises\n", counts->weights, counts->meals,
                 counts->exercises);
    core::LoadControlValues(true);
    core::MainState& state = core::mainState();
    state.CurrentPersonID = QString::number(p.spec.personId);
    state.BackColor = 0xFFE0C0;
    state.NutTargetID = 30;
    state.CurrentFormName = QStringLiteral("frmDiary");
    p.day = p.spec.lastDay.addDays(-100);
    state.ActiveDate = p.day;
    journal::installJournalHooks();
    core::pendingHooks().LoadNutrientList();
    core::pendingHooks().FillSelectedNutrientsArray();
    core::pendingHooks().LoadNutritionTargets();
    p.window = std::make_unique<tests::JournalHostWindow>(journal::JournalKind::Journal);
    p.window->open();
    p.window->SSTab1->setCurrentIndex(1);
    return true;
}

// The day buttons: the journal shows the next day, then the one before, on the meals tab.
void BM_ShowDay(benchmark::State& state)
{
    tests::JournalHostWindow& window = *profile->window;
    int step = 1;
    for (auto _ : state) {
        journal::StepDiaryDate(window, step);
        step = -step;
    }
}

// The statements one day needs, written out: the day's meals, exercises, note and measurements,
// the latest earlier measurements, the water row, the other side of each net-calorie line and the
// profile's rate for the day.
void BM_DayQueries(benchmark::State& state)
{
    platform::Database& db = core::MainDB();
    const qint64 person = profile->spec.personId;
    const QDate day = profile->day;
    for (auto _ : state) {
        for (const char* sql : {
                 "SELECT meals.* FROM meals WHERE PersonID = ? AND ThisDate = ? AND IsPlanned = 0 "
                 "ORDER BY meals.ThisDate DESC, meals.MealTypeID, meals.RecordID",
                 "SELECT activities.* FROM activities WHERE PersonID = ? AND ThisDate = ? AND IsPlanned = 0 "
                 "ORDER BY activities.ThisDate DESC, +activities.RecordID",
                 "SELECT notes.* FROM notes WHERE PersonID = ? AND ThisDate = ? ORDER BY notes.ThisDate DESC",
                 "SELECT measurements.* FROM measurements WHERE PersonID = ? AND ThisDate = ?",
                 "SELECT ThisDate, Chest, Waist, Hips, Biceps, Forearm, Thigh, Calf, BodyFat FROM measurements "
                 "WHERE PersonID = ? AND ThisDate < ? ORDER BY ThisDate DESC LIMIT 1",
                 "SELECT other_daily_data.* FROM other_daily_data WHERE PersonID = ? AND ThisDate = ?",
                 "SELECT Sum(Calories) FROM activities WHERE PersonID = ? AND ThisDate = ? AND IsPlanned = 0",
                 "SELECT Sum(Calories) FROM meals WHERE PersonID = ? AND ThisDate = ? AND IsPlanned = 0",
                 "SELECT ThisWeight FROM weight_loss WHERE PersonID = ?1 AND ThisDate = "
                 "(SELECT Max(ThisDate) FROM weight_loss WHERE PersonID = ?1 AND ThisDate <= ?2)"}) {
            auto rows = db.query(QLatin1String(sql), {person, day});
            benchmark::DoNotOptimize(rows);
        }
        auto body = db.query(QStringLiteral("SELECT GenderID, BirthDate, HeightFeet, HeightInches FROM people "
                                            "WHERE PersonID = ?"),
                             {person});
        benchmark::DoNotOptimize(body);
    }
}

// The all-dates view until its first screen: the layouts, each tab's rows as far as its grid shows
// them, the water row of the first meal's day, the day totals and the measurement totals (the
// view's value is already stored).
void BM_AllDatesFirstScreen(benchmark::State& state)
{
    tests::JournalHostWindow& window = *profile->window;
    core::options().LastDiaryView = 1;
    for (auto _ : state) {
        journal::ApplyDiaryLayout(window);
        journal::applyDiaryDateFormat(window);
        journal::SetDiaryRecordSources(window);
        journal::LoadOtherDailyData(window);
        journal::UpdateDiaryTotals(journal::MeasurementTotals, window);
    }
    core::options().LastDiaryView = 2;
    journal::SetSingleDateView(window);
}

// Every row of each tab of the all-dates view, in its order.
const char* const kAllDatesTabs[] = {
    "SELECT meals.* FROM meals WHERE PersonID = ? AND IsPlanned = 0 "
    "ORDER BY meals.ThisDate DESC, meals.MealTypeID, meals.RecordID",
    "SELECT activities.* FROM activities WHERE PersonID = ? AND IsPlanned = 0 "
    "ORDER BY activities.ThisDate DESC, +activities.RecordID",
    "SELECT notes.* FROM notes WHERE PersonID = ? ORDER BY notes.ThisDate DESC, notes.RecordID",
    "SELECT measurements.* FROM measurements WHERE PersonID = ? "
    "ORDER BY measurements.ThisDate DESC, measurements.RecordID",
};

// The statements the all-dates view's first screen needs, written out: each tab's count and its
// first rows (as many as a result reads when it opens), the water row of the first meal's day and
// the count of that day's meals behind the day totals.
void BM_AllDatesQueries(benchmark::State& state)
{
    platform::Database& db = core::MainDB();
    const qint64 person = profile->spec.personId;
    const QDate day = profile->spec.lastDay;
    for (auto _ : state) {
        for (const char* table : {"meals", "activities"}) {
            auto count = db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE PersonID = ? AND IsPlanned = 0")
                                       .arg(QLatin1String(table)),
                                   {person});
            benchmark::DoNotOptimize(count);
        }
        for (const char* table : {"notes", "measurements"}) {
            auto count = db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE PersonID = ?").arg(QLatin1String(table)),
                                   {person});
            benchmark::DoNotOptimize(count);
        }
        for (const char* sql : kAllDatesTabs) {
            auto rows = db.query(QLatin1String(sql) + QLatin1String(" LIMIT 100"), {person});
            benchmark::DoNotOptimize(rows);
        }
        auto water = db.query(QStringLiteral("SELECT other_daily_data.* FROM other_daily_data "
                                             "WHERE PersonID = ? AND ThisDate = ?"),
                              {person, day});
        benchmark::DoNotOptimize(water);
        auto dayMeals = db.scalar(QStringLiteral("SELECT count(*) FROM meals WHERE PersonID = ? AND IsPlanned = 0 "
                                                 "AND ThisDate = ?"),
                                  {person, day});
        benchmark::DoNotOptimize(dayMeals);
    }
}

// Every row of every tab: what the view cost when a result was read whole as it opened.
void BM_AllDatesEveryRow(benchmark::State& state)
{
    platform::Database& db = core::MainDB();
    const qint64 person = profile->spec.personId;
    for (auto _ : state) {
        for (const char* sql : kAllDatesTabs) {
            auto rows = db.query(QLatin1String(sql), {person});
            benchmark::DoNotOptimize(rows);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    bench::useOffscreenPlatform();
    const int years = bench::takeYears(argc, argv, 20);
    QApplication app(argc, argv);
    bench::QuietProgram quiet;
    Profile data;
    if (!data.folder.isValid() || !prepare(data, years))
        return 1;
    profile = &data;
    benchmark::RegisterBenchmark("ShowDay", BM_ShowDay)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("DayQueries", BM_DayQueries)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("AllDatesFirstScreen", BM_AllDatesFirstScreen)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("AllDatesQueries", BM_AllDatesQueries)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("AllDatesEveryRow", BM_AllDatesEveryRow)->Unit(benchmark::kMillisecond);
    const int result = bench::runRegisteredBenchmarks(argc, argv);
    data.window.reset();
    core::closeMainDB();
    return result;
}
