// The calendar over a large profile: showing a month (from the month command until the 42 cells,
// the totals, the colours and the day figures are set; painting aside), committing one weight,
// and the bare SQL statements a month needs, run directly.
// Usage: calendar_bench [--years=N] [benchmark options]
#include "BenchSupport.h"
#include "ProfileGenerator.h"

#include "calendar/Rewards.h"
#include "calendar/RewardState.h"
#include "calendar/WeightBox.h"
#include "calendar/frmData.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "platform/Database.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "units/NumberText.h"
#include "units/Twips.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

struct Profile {
    QTemporaryDir folder;
    bench::ProfileSpec spec;
    std::unique_ptr<calendar::frmData> window;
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
        std::fprintf(stderr, "calendar_bench: %s\n", qPrintable(error));
        return false;
    }
    std::fprintf(stderr, "profile: %d weights, %d meals, %d exercises\n", counts->weights, counts->meals,
                 counts->exercises);
    core::mainState().CurrentPersonID = QString::number(p.spec.personId);
    core::mainState().BackColor = 0xFFE0C0;
    core::mainState().ActiveDate = p.spec.lastDay.addMonths(-6);
    core::Options& options = core::options();
    options.UomID = 1;
    options.LossFactor = 1;
    options.ColorCoding = true;
    options.ShowLoss = true;
    options.ShowCalories = true;
    options.NutrientID = 102;
    options.NetCaloriesBMR = true;
    calendar::installCalendarHooks();
    core::pendingHooks().LoadNutrientList();
    core::pendingHooks().FillSelectedNutrientsArray();
    core::pendingHooks().LoadNutritionTargets();
    core::pendingHooks().LoadRewards();
    p.window = std::make_unique<calendar::frmData>();
    p.window->resize(units::twipsToPx(8085, 5520));
    p.window->show();
    return true;
}

void BM_ShowMonth(benchmark::State& state)
{
    calendar::frmData& window = *profile->window;
    bool forward = true;
    for (auto _ : state) {
        if (forward)
            window.cmdNextMonth_Click();
        else
            window.cmdPrevMonth_Click();
        forward = !forward;
    }
}

// What the month commands ask of the data file, written out: the weights of the 42 days, the 42
// days for the net calories and their join with the day sums, and the profile's row and weighings
// for the rate of each day.
void BM_MonthQueries(benchmark::State& state)
{
    platform::Database& db = core::MainDB();
    const qint64 person = profile->spec.personId;
    const QDate first = profile->window->GridBaseDate.addDays(1);
    const QDate last = first.addDays(41);
    for (auto _ : state) {
        auto weights = db.query(QStringLiteral("SELECT ThisDate, ThisWeight, ThisLoss FROM weight_loss "
                                               "WHERE PersonID = ? AND ThisDate BETWEEN ? AND ? ORDER BY ThisDate"),
                                {person, first, last});
        benchmark::DoNotOptimize(weights);
        db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS temp_alldates "
                                  "(ThisDate DATE, PersonID INTEGER, ThisIndex INTEGER)"));
        db.execute(QStringLiteral("BEGIN IMMEDIATE"));
        db.execute(QStringLiteral("DELETE FROM temp_alldates"));
        db.execute(QStringLiteral("WITH RECURSIVE days(ThisIndex) AS (SELECT 1 UNION ALL "
                                  "SELECT ThisIndex + 1 FROM days WHERE ThisIndex < 42) "
                                  "INSERT INTO temp_alldates (PersonID, ThisIndex, ThisDate) "
                                  "SELECT ?1, ThisIndex, date(?2, '+' || (ThisIndex - 1) || ' days') FROM days"),
                   {person, first});
        db.execute(QStringLiteral("COMMIT"));
        auto sums = db.query(
            QStringLiteral("SELECT temp_alldates.ThisIndex, burned.CaloriesBurned, eaten.CaloriesEaten "
                           "FROM (temp_alldates LEFT JOIN "
                           "(SELECT PersonID, ThisDate, CaloriesBurned FROM qryCalorieSumActivities "
                           "WHERE PersonID = ?1 AND ThisDate BETWEEN ?2 AND ?3) AS burned ON "
                           "(temp_alldates.PersonID = burned.PersonID) AND (temp_alldates.ThisDate = burned.ThisDate)) "
                           "LEFT JOIN "
                           "(SELECT PersonID, ThisDate, CaloriesEaten FROM qryCalorieSumMeals "
                           "WHERE PersonID = ?1 AND ThisDate BETWEEN ?2 AND ?3) AS eaten ON "
                           "(temp_alldates.PersonID = eaten.PersonID) AND (temp_alldates.ThisDate = eaten.ThisDate) "
                           "WHERE temp_alldates.PersonID = ?1 ORDER BY temp_alldates.ThisIndex"),
            {person, first, last});
        benchmark::DoNotOptimize(sums);
        auto body = db.query(QStringLiteral("SELECT GenderID, BirthDate, HeightFeet, HeightInches "
                                            "FROM people WHERE PersonID = ?"),
                             {person});
        auto weighings = db.query(QStringLiteral("SELECT ThisDate, ThisWeight FROM weight_loss WHERE PersonID = ?1 AND "
                                                 "ThisDate >= Coalesce((SELECT Max(ThisDate) FROM weight_loss "
                                                 "WHERE PersonID = ?1 AND ThisDate <= ?2), ?2) AND ThisDate <= ?3 "
                                                 "ORDER BY ThisDate"),
                                  {person, first, last});
        benchmark::DoNotOptimize(body);
        benchmark::DoNotOptimize(weighings);
    }
}

// Retyping one day's weight and leaving its box: the neighbours' lookups, the one transaction that
// rewrites the day and the next weigh-in's loss, the goal summary's figures, the totals and colours.
void BM_CommitWeight(benchmark::State& state)
{
    calendar::frmData& window = *profile->window;
    int cell = 17;
    window.SetActiveDate(cell);
    calendar::WeightBox* box = window.txtData[cell];
    const QString texts[] = {QStringLiteral("181.2"), QStringLiteral("181.4")};
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        box->setText(texts[k++ % 2]); // each differs from the weight the last commit stored
        state.ResumeTiming();
        window.txtData_LostFocus(cell);
    }
}

// The statements of that commit, written out: the neighbours, the transaction, the first and last
// weigh-in. Its wall time is mostly the disk's flush of the transaction, as the commit's is.
void BM_CommitQueries(benchmark::State& state)
{
    platform::Database& db = core::MainDB();
    const qint64 person = profile->spec.personId;
    const QDate day = profile->window->GridBaseDate.addDays(17);
    const double weights[] = {181.2, 181.4};
    int k = 0;
    for (auto _ : state) {
        auto previous = db.query(QStringLiteral("SELECT ThisDate, ThisWeight FROM weight_loss "
                                                "WHERE PersonID = ? AND ThisDate < ? ORDER BY ThisDate DESC LIMIT 1"),
                                 {person, day});
        auto next = db.query(QStringLiteral("SELECT ThisDate, ThisWeight FROM weight_loss "
                                            "WHERE PersonID = ? AND ThisDate > ? ORDER BY ThisDate LIMIT 1"),
                             {person, day});
        benchmark::DoNotOptimize(previous);
        db.execute(QStringLiteral("BEGIN IMMEDIATE"));
        db.execute(QStringLiteral("UPDATE weight_loss SET ThisLoss = ? WHERE PersonID = ? AND ThisDate = ?"),
                   {0.5, person, next->rows.value(0).value(0)});
        db.execute(QStringLiteral("DELETE FROM weight_loss WHERE PersonID = ? AND ThisDate = ?"), {person, day});
        db.execute(QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (?, ?, ?, ?)"),
                   {person, day, weights[k++ % 2], 0.2});
        db.execute(QStringLiteral("COMMIT"));
        for (const char* order : {"ASC", "DESC"}) {
            auto end = db.query(QStringLiteral("SELECT ThisDate, ThisWeight FROM weight_loss WHERE PersonID = ? AND "
                                               "ThisWeight IS NOT NULL ORDER BY ThisDate %1 LIMIT 1")
                                    .arg(QLatin1String(order)),
                                {person});
            benchmark::DoNotOptimize(end);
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
    benchmark::RegisterBenchmark("ShowMonth", BM_ShowMonth)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("MonthQueries", BM_MonthQueries)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("CommitWeight", BM_CommitWeight)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("CommitQueries", BM_CommitQueries)->Unit(benchmark::kMicrosecond);
    const int result = bench::runRegisteredBenchmarks(argc, argv);
    data.window.reset();
    core::closeMainDB();
    return result;
}
