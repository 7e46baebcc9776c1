// The catalogue over a large profile, with the shipped foods, 500 foods of the user's own and 200
// recipes: opening the food picker from the journal, one keystroke in its search followed by
// Search Now, opening the add dialog on a food (All Nutrients), and the recipe totals; each beside
// its floor, the statements it ran, run bare. Beside the two windows, a reference that is no
// floor: the same controls built, shown, painted and destroyed in a bare QDialog (BareWindow.h).
// Usage: catalogue_bench [--years=N] [benchmark options]
#include "BareWindow.h"
#include "BenchSupport.h"
#include "ProgramRun.h"
#include "StatementLog.h"

#include "catalogue/FoodPickerLink.h"
#include "catalogue/RecipeTotals.h"
#include "catalogue/frmAddMeal.h"
#include "core/MainDb.h"
#include "entry/AddMealLink.h"
#include "entry/AddRec.h"
#include "entry/EditAllNutrients.h"
#include "platform/Database.h"
#include "platform/Recordset.h"
#include "shell/ShowForm.h"
#include "shell/WorkingWindow.h"
#include "shell/frmMDI.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

struct Catalogue {
    bench::ProgramRun program;
    entry::AddMealLink link;
    std::unique_ptr<catalogue::frmAddMeal> picker;
    qint64 ownFood = 0;
    QList<bench::LoggedStatement> openPicker;
    QList<bench::LoggedStatement> search;
    QList<bench::LoggedStatement> openAddRecord;
    QList<bench::LoggedStatement> recipeTotals;
    // References, not floors: the same controls in a bare QDialog.
    bench::BareWindow pickerControls;
    bench::BareWindow addRecordControls;
};

Catalogue* run = nullptr;

QWidget* journal() { return shell::workingWindow(QStringLiteral("frmDiary")); }

void openPicker() { entry::AddRec(journal(), QStringLiteral("datMeals")); }

// The search page of a picker of our own, with a word typed.
void openSearchPage(Catalogue& c)
{
    catalogue::FoodPickerSetup setup;
    setup.bindingName = QStringLiteral("datMeals");
    setup.date = c.program.spec().lastDay;
    c.picker = std::make_unique<catalogue::frmAddMeal>(c.link, setup);
    c.picker->show();
    c.picker->SSTab1->setCurrentIndex(1);
    c.picker->txtFind->setText(QStringLiteral("chicke"));
    QApplication::processEvents();
}

// Types one more letter, or takes it away again, and searches.
void keystroke(int k)
{
    catalogue::frmAddMeal& picker = *run->picker;
    picker.txtFind->end(false); // typed after the word, not over it
    QTest::keyClick(picker.txtFind, k % 2 ? Qt::Key_Backspace : Qt::Key_N);
    picker.cmdFindFirst_Click();
    QApplication::processEvents();
}

void openAddRecord()
{
    platform::Recordset food(core::MainDB(), QStringLiteral("SELECT * FROM meals_list WHERE MealID = ?"),
                             {run->ownFood});
    entry::EditAllNutrients(shell::mainWindow(), food);
}

// The controls of the window the action shows, as it stands on the screen.
bench::BareWindow censusOf(Catalogue& c, void (*action)())
{
    bench::BareWindow census;
    c.program.answers().onWindow = [&census](QDialog& window) {
        census = bench::takeCensus(window);
        return int(QDialog::Rejected);
    };
    action();
    c.program.answers().onWindow = nullptr;
    std::fprintf(stderr, "%s: %s\n", qPrintable(census.title), qPrintable(bench::describeCensus(census)));
    return census;
}

bool record(Catalogue& c)
{
    shell::frmMDI* mdi = c.program.start();
    if (!mdi)
        return false;
    c.ownFood = core::MainDB().scalar(QStringLiteral("SELECT min(MealID) FROM meals_list WHERE RecordTypeID = 2")).toLongLong();
    mdi->mnuViewDiary->trigger();
    bench::ProgramRun::settle();
    const auto logged = [](auto action) {
        bench::StatementLog log;
        action();
        return log.statements();
    };
    openSearchPage(c);
    c.search = logged([] { keystroke(0); });
    const int found = core::MainDB().scalar(QStringLiteral("SELECT count(*) FROM temp_meals_search")).toInt();
    std::fprintf(stderr, "search for \"%s\": %d foods\n", qPrintable(c.picker->txtFind->text()), found);
    keystroke(1);
    c.openAddRecord = logged(openAddRecord);
    c.recipeTotals = logged(catalogue::RecalcRecipes);
    // The picker's statements are taken as the timed openings find the data: after the recipe
    // totals have made the recipes' serving rows, and after an opening has emptied the search.
    c.pickerControls = censusOf(c, openPicker);
    c.openPicker = logged(openPicker);
    c.addRecordControls = censusOf(c, openAddRecord);
    std::fprintf(stderr, "statements: picker %lld, search %lld, add dialog %lld, totals %lld\n",
                 qint64(c.openPicker.size()), qint64(c.search.size()), qint64(c.openAddRecord.size()),
                 qint64(c.recipeTotals.size()));
    return found > 0;
}

void BM_OpenFoodPicker(benchmark::State& state)
{
    for (auto _ : state)
        openPicker();
}

void BM_OpenFoodPickerFloor(benchmark::State& state)
{
    for (auto _ : state)
        bench::replay(core::MainDB(), run->openPicker);
}

void BM_OpenFoodPickerQtReference(benchmark::State& state)
{
    for (auto _ : state)
        bench::showBareWindow(run->pickerControls);
}

void BM_SearchKeystroke(benchmark::State& state)
{
    int k = 0;
    for (auto _ : state)
        keystroke(k++);
}

void BM_SearchKeystrokeFloor(benchmark::State& state)
{
    for (auto _ : state)
        bench::replay(core::MainDB(), run->search);
}

void BM_OpenAddRecord(benchmark::State& state)
{
    for (auto _ : state)
        openAddRecord();
}

void BM_OpenAddRecordFloor(benchmark::State& state)
{
    for (auto _ : state)
        bench::replay(core::MainDB(), run->openAddRecord);
}

void BM_OpenAddRecordQtReference(benchmark::State& state)
{
    for (auto _ : state)
        bench::showBareWindow(run->addRecordControls);
}

void BM_RecipeTotals(benchmark::State& state)
{
    for (auto _ : state)
        catalogue::RecalcRecipes();
}

void BM_RecipeTotalsFloor(benchmark::State& state)
{
    for (auto _ : state)
        bench::replay(core::MainDB(), run->recipeTotals);
}

void registerAll()
{
    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("OpenFoodPicker", BM_OpenFoodPicker)->Unit(ms);
    benchmark::RegisterBenchmark("OpenFoodPickerFloor", BM_OpenFoodPickerFloor)->Unit(ms);
    benchmark::RegisterBenchmark("OpenFoodPickerQtReference", BM_OpenFoodPickerQtReference)->Unit(ms);
    benchmark::RegisterBenchmark("SearchKeystroke", BM_SearchKeystroke)->Unit(ms);
    benchmark::RegisterBenchmark("SearchKeystrokeFloor", BM_SearchKeystrokeFloor)->Unit(ms);
    benchmark::RegisterBenchmark("OpenAddRecord", BM_OpenAddRecord)->Unit(ms);
    benchmark::RegisterBenchmark("OpenAddRecordFloor", BM_OpenAddRecordFloor)->Unit(ms);
    benchmark::RegisterBenchmark("OpenAddRecordQtReference", BM_OpenAddRecordQtReference)->Unit(ms);
    benchmark::RegisterBenchmark("RecipeTotals", BM_RecipeTotals)->Unit(ms);
    benchmark::RegisterBenchmark("RecipeTotalsFloor", BM_RecipeTotalsFloor)->Unit(ms);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnProgram(argc, argv, run, record, registerAll); }
