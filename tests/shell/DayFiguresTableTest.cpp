// The figure table: each of a day's figures (calories in, calories burned, net calories, each
// nutrient total and its share, each over/under figure) in each window, print and export that
// shows it, for three profiles (a sample, one with hand-typed nutrient cells, twenty years of
// journal) under a decimal point and a decimal comma. Every figure shown equals the one
// computation of the day from the data file (journal::DaySums), also after an edit in each window.
#include "ShellFixture.h"

#include "ProfileGenerator.h"
#include "app/ProgramHooks.h"
#include "calendar/DateLabel.h"
#include "calendar/DayFigures.h"
#include "calendar/frmData.h"
#include "core/HealthCalcs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "journal/DaySums.h"
#include "journal/JournalColumns.h"
#include "journal/JournalDate.h"
#include "journal/NutrientCatalogue.h"
#include "journal/NutrientModel.h"
#include "journal/TotalsText.h"
#include "journal/frmDiary.h"
#include "journal/frmPlanner.h"
#include "journal/frmQuickDiary.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Paths.h"
#include "platform/PrintCapture.h"
#include "platform/SettingsKeys.h"
#include "profiles/ProfilesMenu.h"
#include "shell/ShellState.h"
#include "shell/frmMDI.h"
#include "support/QStringPrint.h"
#include "support/ScopedLocale.h"
#include "units/DateText.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <iostream>

namespace shelltest {
namespace {

using journal::DaySums;
using journal::JournalWindow;

// The order matters: figureCaseName uses the enumerator's value as an index into its own list of
// names, so a profile added here needs a name at the same place there.
enum class Profile { Sample, HandTyped, TwentyYears };

// One run of the table. The locale is a name that QLocale understands, and it also goes into the
// test's name and the printed heading.
struct TableCase {
    Profile profile;
    const char* locale;
};

// Used only for the printed table's heading. These names hold spaces and a hyphen, which a test
// name may not, so figureCaseName keeps a separate list. The switch has no default, and a profile
// it doesn't list would print as an empty name.
const char* nameOf(Profile profile)
{
    switch (profile) {
    case Profile::Sample: return "sample";
    case Profile::HandTyped: return "hand-typed cells";
    case Profile::TwentyYears: return "twenty years";
    }
    return "";
}

// The hand-typed profile: values with more decimals than their cells show, halves of every kind,
// a calorie share and a custom nutrient among the journal's columns, planned rows on the same day
// and rows of the day before that never count.
const QDate HandDay(2024, 3, 12);
// Person 3 and 2024-03-12 are repeated from prepareProfile and HandDay, so change them together.
// Records 1 to 3 are the logged day, 5 and 6 the planned rows of the same day, and 4 belongs to
// the day before. Slot 3 is a share (% Fat), and slot 9 has NutTotal 0, which brings the planner's
// print to its N/A case. The three logged meals reappear in the by-hand test at the end.
const QStringList HandTyped{
    "INSERT INTO people (PersonID, PersonName, Goal, GoalMethodID, GoalMethodLbsWeek, BirthDate, HeightFeet, "
    "HeightInches, GenderID, NutTargetID) VALUES (3, 'Hand', 150, 1, 1, '1980-04-12', 5, 7, 2, 23)",
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (3, '2024-03-01', 200.5, 0)",
    // the journal's columns (the program's one selection)
    "UPDATE selected_nutrients SET NutrientID1 = 1, NutrientID2 = 3, NutrientID3 = 23, NutrientID4 = 7, "
    "NutrientID5 = 19, NutrientID6 = 28, NutrientID7 = 33, NutrientID8 = 8, NutrientID9 = 2, NutrientID10 = 22, "
    "NutDescription1 = 'Calories', NutDescription2 = 'Fat', NutDescription3 = '% Fat', NutDescription4 = 'Iron', "
    "NutDescription5 = 'Chol', NutDescription6 = 'Steps', NutDescription7 = 'N Carb', NutDescription8 = 'Sodium', "
    "NutDescription9 = 'Carbs', NutDescription10 = 'Cal Fat', NutTotal1 = 1, NutTotal2 = 1, NutTotal3 = 1, "
    "NutTotal4 = 1, NutTotal5 = 1, NutTotal6 = 1, NutTotal7 = 1, NutTotal8 = 1, NutTotal9 = 0, NutTotal10 = 1 "
    "WHERE PersonID = 1",
    // a food of the user's own: 300 kcal, 25 g fat, 25 mg cholesterol and 1.5 mg iron a serving
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Fat, CalFromFat, Iron, Cholesterol, "
    "Carbs, Fiber, SugarAlcohols, NetCarbs, Sodium, Custom1, RecordTypeID, IsModified) VALUES (90001, 'Aa stew', 3, "
    "'1 bowl', 300, 25, 225, 1.5, 25, 20.5, 5, 3, 12.5, 0.125, 1.005, 2, 0)",
    "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, Fat, CalFromFat, Iron, "
    "Cholesterol, Custom1, NetCarbs, Sodium, Carbs, IsPlanned) VALUES "
    "(3, 1, '2024-03-12', 1, 90001, 1, 100.5, 2.3456, 12.5, 1.9995, 33.325, 1.005, 7.5, 0.125, 10.5, 0), "
    "(3, 2, '2024-03-12', 3, 90001, 1, 100.5, 0.1, 12.4, 1.0004, 0.2, 2.5, 2.5, 0.115, 1, 0), "
    "(3, 3, '2024-03-12', 5, 90001, 1, 1527.5, 0.2, 600.5, 0.0005, 0.005, 0, 0.5, 1, 2, 0), "
    "(3, 4, '2024-03-11', 1, 90001, 1, 999, 99, 99, 9, 9, 9, 9, 9, 9, 0), "
    "(3, 5, '2024-03-12', 2, 90001, 1, 250.5, 3.3333, 2.5, 0.3335, 1.115, 0.5, 2.5, 0.005, 3, 1), "
    "(3, 6, '2024-03-12', 4, 90001, 1, 250.5, 1.1111, 2.5, 0.1115, 1.225, 0.5, 3.5, 0.015, 4, 1)",
    "INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Calories, IsPlanned) VALUES "
    "(3, 1, '2024-03-12', 2, 20.5, 99.5, 0), (3, 2, '2024-03-12', 2, 10, 54.25, 0), "
    "(3, 3, '2024-03-11', 2, 60, 500, 0), (3, 4, '2024-03-12', 2, 15, 75.5, 1)",
};

// The sample profile's own day with rows. The user's own profile is set up, so that no wizard
// runs; the sample is chosen from the Profiles menu, and its day's rows are planned again for the
// planner once the switch has put the sample back as shipped.
const QDate SampleDay(2026, 7, 15);
// Gives person 1 a profile and a weight, because the program starts as person 1 and moves to the
// sample only later, in switchToTheSample.
const QStringList SampleSetUp{
    "INSERT INTO people (PersonID, PersonName, Goal, BirthDate, HeightFeet, HeightInches, GenderID) "
    "VALUES (1, 'Own', 150, '1980-04-12', 5, 7, 2)",
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (1, '2024-03-01', 180, 0)",
};
// Copies of the logged rows as planned ones. RecordID + 100000 keeps the copies apart from their
// originals, and the 0.5 and 0.25 added to the calories make planned sums differ from logged ones,
// so a window that read the wrong kind of row would show other figures. The date literal has to
// match SampleDay.
const char* const SamplePlanned[] = {
    "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, Fat, Carbs, Protein, "
    "IsPlanned) SELECT PersonID, RecordID + 100000, ThisDate, MealTypeID, MealID, Amount, Calories + 0.5, Fat, Carbs, "
    "Protein, 1 FROM meals WHERE PersonID = -2 AND ThisDate = '2026-07-15' AND IsPlanned = 0",
    "INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Calories, IsPlanned) SELECT PersonID, "
    "RecordID + 100000, ThisDate, ActivityID, Duration, Calories + 0.25, 1 FROM activities WHERE PersonID = -2 "
    "AND ThisDate = '2026-07-15' AND IsPlanned = 0",
};

// Passed to the generator as the profile's last day. The planned copies made in prepareProfile
// name the same date as a literal, so both have to change together.
const QDate LongDay(2024, 3, 14);

// The twenty-year profile, written once for the suite.
QString& longProfileFile()
{
    // Stays empty when the generator fails. The twenty-year cases test for that in prepareProfile,
    // so they fail there with a clear cause while the other profiles still run.
    static QString path;
    return path;
}

// The printed lines of a document: the texts of each line, left to right, by page and top.
QList<QStringList> printedLines(const platform::PrintedDocument& document)
{
    // The map's key order gives the reading order: page first, then top. Tops are cut to whole
    // units, so texts whose tops differ only by a fraction share a line. The values point into the
    // document's items, so the document must outlive this call; the lines returned hold copies of
    // the texts.
    QMap<std::pair<int, int>, QList<const platform::PrintedItem*>> byLine;
    for (const platform::PrintedItem& item : document.items) {
        if (item.kind == platform::PrintedItem::Kind::Text && !item.text.trimmed().isEmpty())
            byLine[{item.page, int(item.rect.top())}].append(&item);
    }
    QList<QStringList> lines;
    for (auto& items : byLine) {
        // Items come in the order they were drawn, which need not be left to right, so each line
        // is sorted by its left edge before its texts are taken.
        std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->rect.left() < b->rect.left(); });
        QStringList texts;
        for (const platform::PrintedItem* item : items)
            texts << item->text;
        lines << texts;
    }
    return lines;
}

// The printed line that starts with the label, without it.
QStringList printedRow(const platform::PrintedDocument& document, const QString& label)
{
    for (const QStringList& line : printedLines(document)) {
        // Matches a whole printed text, not a part of one, so the label has to be exactly what was
        // drawn. The first line that holds it wins, and anything left of the label is dropped.
        const qsizetype at = line.indexOf(label);
        if (at >= 0)
            return line.mid(at + 1);
    }
    // A placeholder rather than an empty list: with an empty one, a missing line would equal a day
    // whose expected figures are all blank, and the failure message wouldn't name the label.
    return {QStringLiteral("(no line \"%1\")").arg(label)};
}

// Applied to both the printed and the expected row. printedLines leaves out blank texts, so blanks
// among the expected totals have to go too, or the joined strings would differ. What is compared
// is therefore the figures and their order, not the column each stands in.
QStringList nonEmpty(const QStringList& texts)
{
    QStringList kept;
    for (const QString& text : texts)
        if (!text.trimmed().isEmpty())
            kept << text.trimmed();
    return kept;
}

// One fixture object per case: SetUp builds the data file and settings, the check methods compare
// windows with sums read again from that file, and every comparison goes through expectFigure into
// the table that TearDown prints.
class DayFiguresTable : public ShellFixture, public ::testing::WithParamInterface<TableCase> {
protected:
    static void SetUpTestSuite()
    {
        // Static, so the folder and the generated file last until the program ends and every
        // twenty-year case can copy from it. A plain local would delete the folder when this
        // method returns.
        static QTemporaryDir folder;
        bench::ProfileSpec spec;
        spec.lastDay = LongDay;
        QString error;
        const QString target = folder.path() + QStringLiteral("/twenty.dat");
        // Failure is only reported here, not asserted, as the other profiles don't need this file.
        // longProfileFile is set only once the file has been written.
        if (bench::generateProfileFile(platform::Paths::shippedFile(QStringLiteral("tlg2x.dat")), target, spec, &error))
            longProfileFile() = target;
        else
            std::cerr << "no twenty-year profile: " << error.toStdString() << "\n";
    }

    void SetUp() override
    {
        ShellFixture::SetUp();
        // Set before the profile is prepared and before the program starts, since typed() and the
        // program's texts follow the default locale.
        locale = std::make_unique<testsupport::ScopedLocale>(QLocale(QLatin1String(GetParam().locale)));
        prepareProfile();
        store(platform::keys::ShowCalories, QStringLiteral("-1"));
        store(platform::keys::NetCaloriesBMR, QStringLiteral("-1"));
        store(platform::keys::ConfirmMealsUpdates, QStringLiteral("1"));
        store(platform::keys::LastDiaryView, QStringLiteral("2"));
        store(platform::keys::LastPlannerView, QStringLiteral("2"));
        store(platform::keys::OpenToday, QStringLiteral("0"));
        // Start the calendar on net calories (102 in figureName), the figure that depends on
        // meals, exercises and the BMR alike.
        store(platform::keys::NutrientID, QStringLiteral("102"));
        installProgramHooks();
    }

    void TearDown() override
    {
        // Printed here, not at the end of the test, so the table also appears when a fatal
        // assertion has ended the test early.
        printTable();
        ShellFixture::TearDown();
        // Dropped last, so the base class still tears down under the case's locale.
        locale.reset();
    }

    // Sets person and day, which every later check relies on, and fills the data file before the
    // program opens it. An ASSERT that fails here leaves only this method; SetUp carries on after
    // it.
    void prepareProfile()
    {
        switch (GetParam().profile) {
        case Profile::Sample:
            person = QStringLiteral("-2");
            day = SampleDay;
            changeDataFile(SampleSetUp);
            break;
        case Profile::HandTyped:
            person = QStringLiteral("3");
            day = HandDay;
            changeDataFile(HandTyped);
            break;
        case Profile::TwentyYears: {
            person = QStringLiteral("1");
            day = LongDay;
            ASSERT_FALSE(longProfileFile().isEmpty());
            const QString target = core::mainDbFile();
            // QFile::copy refuses to overwrite, so the data file already in place has to go first.
            QFile::remove(target);
            ASSERT_TRUE(QFile::copy(longProfileFile(), target));
            // The copy takes over the permissions of its source, so the owner's write permission
            // is added before the inserts below. Those inserts come after the copy because it
            // replaces the whole file.
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
            // the planner's rows: the day's meals and exercises planned again
            changeDataFile({"INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, Amount, Calories, Fat, Carbs, "
                            "Protein, IsPlanned) SELECT PersonID, RecordID + 10000000, ThisDate, MealTypeID, Amount, "
                            "Calories, Fat, Carbs, Protein, 1 FROM meals WHERE ThisDate = '2024-03-14'",
                            "INSERT INTO activities (PersonID, RecordID, ThisDate, Duration, Calories, IsPlanned) SELECT "
                            "PersonID, RecordID + 10000000, ThisDate, Duration, Calories + 0.5, 1 FROM activities "
                            "WHERE ThisDate = '2024-03-14'"});
            break;
        }
        }
        // A start never opens on a sample profile: the user switches to it.
        store(platform::keys::PersonID, person == QLatin1String("-2") ? QStringLiteral("1") : person);
    }

    // Has to run before any window is checked, as it makes the sample the current person and gives
    // the day its planned rows. Its assertions return from this method only, not from the test
    // that calls it.
    void switchToTheSample(shell::frmMDI& mdi)
    {
        const QList<QAction*> items = profiles::mnuProfileNames(mdi.mnuProfiles);
        const auto item = std::find_if(items.begin(), items.end(),
                                       [](QAction* a) { return a->text() == QLatin1String("Sample Profile 1"); });
        ASSERT_NE(item, items.end());
        // Registered before the trigger, because the box opens while the menu action is still
        // running.
        responder.expectBox(QStringLiteral("Welcome to Sample Profile 1"), platform::Answer::Ok);
        (*item)->trigger();
        settle();
        // Confirms the switch before the planned rows go in; they are inserted for person -2 and
        // would be of no use to another profile.
        ASSERT_EQ(core::mainState().CurrentPersonID, person);
        for (const char* plan : SamplePlanned)
            ASSERT_TRUE(core::MainDB().execute(QLatin1String(plan)));
    }

    // ---- the one computation from the data file ----

    DaySums fileDay(bool planned) const
    {
        // The range is a single day. A day without rows is absent from the result, and value()
        // then gives empty sums instead of an error; a read that fails is reported and also gives
        // empty sums.
        const auto days = journal::readDaySums(core::MainDB(), person.toLongLong(), day, day, planned);
        EXPECT_TRUE(days.has_value());
        return days ? days->value(day) : DaySums{};
    }

    // No value when the option is off, which tells the net-calorie texts that there is no BMR to
    // take away, as opposed to a BMR of zero.
    std::optional<double> dayBmr() const
    {
        if (!core::options().NetCaloriesBMR)
            return std::nullopt;
        return core::CalcBMR({}, day, true).bmr;
    }

    // The calendar's text of a figure for the day worked out from the file (its wording is the
    // calendar's own, tested by itself).
    static QString calendarText(int figure, const DaySums& sums, const std::optional<double>& bmr)
    {
        return calendar::dayFigureText(figure, sums, bmr, journal::nutrientModel());
    }

    // ---- the table ----

    // One figure of one window: what it shows against the one computation.
    void expectFigure(const QString& window, const QString& figure, const QString& shown, const QString& expected)
    {
        EXPECT_EQ(shown, expected) << qPrintable(window + QStringLiteral(" / ") + figure);
        Cell& cell = table[figure][window];
        ++cell.cases;
        cell.passed += shown == expected ? 1 : 0;
    }

    void printTable() const
    {
        // Rows don't all have the same windows, so the names are gathered first, in the order they
        // turn up. A figure that a window never showed simply has no entry on its line.
        QStringList windows;
        for (const auto& row : table)
            for (auto it = row.begin(); it != row.end(); ++it)
                if (!windows.contains(it.key()))
                    windows << it.key();
        std::cout << "figure table: " << nameOf(GetParam().profile) << ", " << GetParam().locale << "\n";
        for (auto row = table.begin(); row != table.end(); ++row) {
            std::cout << "  " << row.key().toStdString() << ":";
            for (const QString& window : windows) {
                const auto cell = row->find(window);
                if (cell != row->end())
                    std::cout << " [" << window.toStdString() << " " << cell->passed << "/" << cell->cases << "]";
            }
            std::cout << "\n";
        }
    }

    // ---- the windows ----

    static calendar::frmData* calendarWindow() { return qobject_cast<calendar::frmData*>(shell::shellState().CurrentForm.data()); }
    // The quick journal opens over the calendar and has its own pointer in the shell's state, so
    // workingWindow, which looks at CurrentForm, is not the way to reach it.
    static journal::frmQuickDiary* quickJournal()
    {
        return dynamic_cast<journal::frmQuickDiary*>(shell::shellState().frmQuickDiary.data());
    }
    template <typename Window>
    static Window* workingWindow()
    {
        return dynamic_cast<Window*>(shell::shellState().CurrentForm.data());
    }

    // Cells are numbered from 1, which leaves 0 free to mean that the day is not on the month
    // shown. checkCalendar asserts on that before it uses the number as an index.
    int dayCell(calendar::frmData& calendar) const
    {
        for (int i = 1; i <= calendar::CellCount; ++i)
            if (calendar.txtDateGridValue[std::size_t(i)]->date() == day)
                return i;
        return 0;
    }

    // Only 101 and 102 are handled apart; any other id goes straight into NutrientInfo as an
    // index, so it has to be a nutrient's id within that table.
    QString figureName(int id) const
    {
        if (id == 101)
            return QStringLiteral("calories burned");
        if (id == 102)
            return QStringLiteral("net calories");
        return QStringLiteral("total of ") + journal::nutrientModel().NutrientInfo[std::size_t(id)].NutFieldName;
    }

    // The calendar's cell of the day: the figure it shows now (worked out by the program after the
    // last change), then every figure of its list, chosen as the user does.
    void checkCalendar(const QString& when)
    {
        calendar::frmData* calendar = calendarWindow();
        ASSERT_NE(calendar, nullptr);
        const int cell = dayCell(*calendar);
        ASSERT_GT(cell, 0);
        const DaySums sums = fileDay(false);
        const std::optional<double> bmr = dayBmr();
        const QString window = QStringLiteral("calendar cell") + when;

        // Must come before the loop. Choosing a figure makes the calendar work its cells out
        // again, which would hide a cell that had not been brought up to date after an edit.
        expectFigure(window, figureName(core::options().NutrientID), calendar->txtCalories[std::size_t(cell)]->text(),
                     calendarText(core::options().NutrientID, sums, bmr));
        const int shown = calendar->cboNutrientID->currentIndex();
        for (int k = 0; k < calendar->cboNutrientID->count(); ++k) {
            calendar->cboNutrientID->setCurrentIndex(k);
            // setCurrentIndex doesn't emit activated, which Qt sends only for a choice made by the
            // user, so the signal is emitted by hand.
            Q_EMIT calendar->cboNutrientID->activated(k);
            const int id = calendar->cboNutrientID->itemData(k).toInt();
            expectFigure(window, figureName(id), calendar->txtCalories[std::size_t(cell)]->text(),
                         calendarText(id, sums, bmr));
        }
        // Puts the first choice back, so that the next call again finds the cell showing the
        // figure that was chosen before this one.
        calendar->cboNutrientID->setCurrentIndex(shown);
        Q_EMIT calendar->cboNutrientID->activated(shown);
    }

    // A journal window's totals of the day: the totals row, the targets row, the exercises' calories
    // and minutes, and on the journal the two net-calorie lines.
    void checkWindow(JournalWindow& w, const QString& window)
    {
        settle();
        const DaySums sums = fileDay(w.isPlanner());
        const journal::NutrientModel& model = journal::nutrientModel();
        for (int k = 1; k <= journal::SelectedNutrientSlots; ++k) {
            const journal::SelectedNutrient& slot = model.SelectedNutrients[std::size_t(k)];
            // The field comes from the window's own grid column, so the total is worked out for
            // the column as it is shown, with that field's rounding.
            const QString field = w.grdMeals->column(QStringLiteral("Nut%1").arg(k)).dataField();
            const QString total = journal::mealTotalText(slot, field, sums);
            const QString cell = QStringLiteral("Total%1").arg(k);
            if (slot.NutrientID == 0)
                continue;
            expectFigure(window, figureName(slot.NutrientID), w.grdMealTotals->column(cell).text(), total);
            if (!w.grdMealTargets || w.isQuickJournal())
                continue;
            // No value means this column has no over/under figure, and then nothing is compared.
            // The figure is worked out from the total's text, so it follows the rounded total that
            // the user sees.
            const auto target = journal::mealTargetText(slot, field, total, model.NutrientTargets[std::size_t(slot.NutrientID)]);
            if (target)
                expectFigure(window, QStringLiteral("over/under ") + field, w.grdMealTargets->column(cell).text(), *target);
        }
        // The label ends in a space that burnedText doesn't give, so it is added here for an exact
        // match.
        expectFigure(window, figureName(101), w.lblCaloriesActivities->text(), journal::burnedText(sums) + QLatin1Char(' '));
        expectFigure(window, QStringLiteral("minutes"), w.lblMinutes->text(), journal::minutesText(sums));
        if (!w.isJournal())
            return;
        const QString net = journal::netCaloriesText(sums, dayBmr());
        // isHidden is true only for a control hidden on purpose. isVisible would also be false
        // when its tab is not in front, and the check would be skipped without notice.
        if (!w.lblTotalsMeals2->isHidden())
            expectFigure(window + QStringLiteral(" meals tab"), figureName(102), w.lblTotalsMeals2->text(), net);
        expectFigure(window + QStringLiteral(" exercises tab"), figureName(102), w.lblTotalsActivities2->text(), net);
    }

    // A page's parent is the stacked widget inside the QTabWidget, so the tab widget is two
    // parents up. The walk goes on to the top so that nested tabs are all brought forward; mouse
    // clicks and keys need the control to be on a page that shows.
    static void showPageOf(QWidget* control)
    {
        for (QWidget* w = control; w; w = w->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(w);
        }
        settle();
    }

    // The journal's or the planner's prints of the day: their totals rows against the window's
    // figures worked out from the file.
    void checkPrints(JournalWindow& w, const QString& window)
    {
        // Declared before the capture, so that it is destroyed after it and the folder exists for
        // as long as the capture does.
        QTemporaryDir pdfs;
        platform::PrintCapture capture(pdfs.path());
        const DaySums sums = fileDay(w.isPlanner());
        const journal::NutrientModel& model = journal::nutrientModel();
        QStringList totals;
        QStringList targets;
        for (int k = 1; k <= journal::SelectedNutrientSlots; ++k) {
            const journal::SelectedNutrient& slot = model.SelectedNutrients[std::size_t(k)];
            const QString field = w.grdMeals->column(QStringLiteral("Nut%1").arg(k)).dataField();
            const QString total = journal::mealTotalText(slot, field, sums);
            // The planner prints N/A under a nutrient column that is not totalled, such as the
            // hand-typed profile's slot 9, while its window shows mealTotalText unchanged. The
            // journal's print uses that text as it is.
            totals << (w.isPlanner() && !field.isEmpty() && !slot.NutTotal ? QStringLiteral("N/A") : total);
            if (slot.NutrientID != 0)
                targets << journal::mealTargetText(slot, field, total, model.NutrientTargets[std::size_t(slot.NutrientID)])
                               .value_or(QString());
        }
        // Taken from the window's date box because the printed labels contain the date as the
        // window writes it, and that depends on the locale.
        const QString date = w.txtDate->text();
        showPageOf(w.cmdPrintMeal);
        QTest::mouseClick(w.cmdPrintMeal, Qt::LeftButton);
        ASSERT_FALSE(capture.documents().isEmpty()) << qPrintable(window);
        // Everything read from this document is read before the exercises are printed below, which
        // adds another document to the capture's list.
        const platform::PrintedDocument& meals = capture.documents().last();
        const QString print = window + QStringLiteral(" day print");
        if (w.isPlanner()) {
            expectFigure(print, QStringLiteral("totals row"), nonEmpty(printedRow(meals, QStringLiteral("Totals for ") + date)).join('|'),
                         nonEmpty(totals).join('|'));
        } else {
            const QString label = QStringLiteral("Daily Totals (") + date + QStringLiteral("):");
            expectFigure(print, QStringLiteral("totals row"), nonEmpty(printedRow(meals, label)).join('|'), nonEmpty(totals).join('|'));
            expectFigure(print, QStringLiteral("over/under row"),
                         nonEmpty(printedRow(meals, QStringLiteral("Over (+) or Under (-) Target:"))).join('|'),
                         nonEmpty(targets).join('|'));
            const QString net = journal::netCaloriesText(sums, dayBmr());
            // The net text has two parts with seven spaces between them. Only the first is looked
            // for, with an equals sign after it: "-64 Net Calories" becomes "-64 Net Calories = ",
            // and a printed text has to match that exactly.
            const QString figure = net.section(QStringLiteral("       "), 0, 0) + QStringLiteral(" = ");
            bool printed = false;
            for (const QStringList& line : printedLines(meals))
                printed = printed || line.contains(figure);
            expectFigure(print, figureName(102), printed ? figure : QStringLiteral("(not printed)"), figure);
        }
        showPageOf(w.cmdPrintActivity);
        QTest::mouseClick(w.cmdPrintActivity, Qt::LeftButton);
        ASSERT_GE(capture.documents().size(), 2) << qPrintable(window);
        // Minutes come before calories on this line. The hand-typed day gives "30.5|154".
        expectFigure(print, figureName(101) + QStringLiteral(" and minutes"),
                     nonEmpty(printedRow(capture.documents().last(), QStringLiteral("Totals for ") + date)).join('|'),
                     journal::minutesText(sums) + QLatin1Char('|') + journal::burnedText(sums));
    }

    // File > Export Current Meals Data of the journal's day: each totalled nutrient's cells of
    // the file, read in the locale and added as the day's figures add them, give the day's total.
    void checkExport(JournalWindow& w, shell::frmMDI& mdi)
    {
        const QString path = folders->dataDir() + QStringLiteral("/meals.txt");
        // The three dialogs are answered in the order they appear, and they have to be registered
        // before the menu action runs.
        responder.expectBox(QStringLiteral("Export Meals Data"), platform::Answer::Yes)
            .expectSaveFile(QStringLiteral("Export Meals Data"), path)
            .expectBox(QStringLiteral("Export Data"), platform::Answer::No);
        mdi.mnuFileExportMeals->trigger();
        settle();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        const DaySums sums = fileDay(false);
        const journal::NutrientModel& model = journal::nutrientModel();
        ASSERT_GE(lines.size(), 2);
        // The column names are on the second line and the data starts on the third. The nutrient
        // cells follow Amount in slot order, so slot k is found k places to its right.
        const qsizetype servings = lines[1].split('\t').indexOf(QStringLiteral("Amount"));
        ASSERT_GE(servings, 0);
        for (int k = 1; k <= journal::SelectedNutrientSlots; ++k) {
            const journal::SelectedNutrient& slot = model.SelectedNutrients[std::size_t(k)];
            const QString field = w.grdMeals->column(QStringLiteral("Nut%1").arg(k)).dataField();
            // Shares are left out because percentages of single rows don't add up to the day's
            // percentage.
            if (slot.NutrientID == 0 || !slot.NutTotal || journal::isCaloriePercentField(field))
                continue;
            double added = 0;
            // A missing or unreadable cell counts as 0, which then shows as a wrong total.
            // decimalSum is used in place of plain addition so that binary remainders don't push a
            // sum across a rounding edge.
            for (const QString& line : lines.mid(2))
                added = units::decimalSum(added, units::parseNumber(line.split('\t').value(servings + k)).value_or(0));
            expectFigure(QStringLiteral("export (rows added)"), figureName(slot.NutrientID), journal::formatNutrient(added, field),
                         journal::mealTotalText(slot, field, sums));
        }
    }

    // ---- edits, as the user makes them ----

    // The first totalled nutrient column that is no share: the cell typed into by hand.
    static int typedColumn(JournalWindow& w)
    {
        const journal::NutrientModel& model = journal::nutrientModel();
        for (int k = 1; k <= journal::SelectedNutrientSlots; ++k) {
            const journal::SelectedNutrient& slot = model.SelectedNutrients[std::size_t(k)];
            if (slot.NutrientID != 0 && slot.NutTotal && !journal::isCaloriePercent(slot.NutrientID))
                return journal::mealcol::Nut1 + k - 1;
        }
        return journal::mealcol::Nut1;
    }

    // Types over a cell of the grid's first row and leaves the row, which stores it.
    static void typeIntoFirstRow(platform::DataGrid& grid, int column, const QString& text)
    {
        showPageOf(&grid);
        // Row, then column, then editor: the editor belongs to the current cell, so it can only be
        // fetched once the grid stands on the right one.
        grid.setFocus();
        grid.moveFirst();
        grid.setCol(column);
        QWidget* editor = grid.cellEditor();
        ASSERT_NE(editor, nullptr);
        // Selects the old text, so that the typed text replaces it instead of being added to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Down);
        settle();
    }

    // An amount with decimals in the locale's form.
    static QString typed(double value) { return QLocale().toString(value, 'g', 15); }

    // The edits of one window: a nutrient cell typed by hand, then (for rows of a food) the
    // servings of the first row at 1.333. Each is stored and every figure checked again.
    void editIn(JournalWindow& w, const QString& window, const std::function<void(const QString&)>& check)
    {
        typeIntoFirstRow(*w.grdMeals, typedColumn(w), typed(123.455));
        check(QStringLiteral(" after a cell typed in the ") + window);
        // A row without a food has nothing for the servings to be counted in, so the second edit
        // is left out for it.
        if (!w.grdMeals->column(journal::mealcol::Food).value().isNull()) {
            typeIntoFirstRow(*w.grdMeals, journal::mealcol::Servings, typed(1.333));
            check(QStringLiteral(" after servings typed in the ") + window);
        }
    }

    struct Cell {
        int cases = 0;
        int passed = 0;
    };
    // Keyed by figure, then by window. Both levels are sorted maps, so the figures print in
    // alphabetical order.
    QMap<QString, QMap<QString, Cell>> table;
    std::unique_ptr<testsupport::ScopedLocale> locale;
    // Kept as text, as the program holds CurrentPersonID; fileDay turns it into a number for the
    // query.
    QString person;
    QDate day;
};

std::string figureCaseName(const ::testing::TestParamInfo<TableCase>& info)
{
    // In the order of Profile's enumerators. A googletest name may hold only letters, digits and
    // underscores, which gives names such as HandTyped_de_DE.
    static const char* const names[] = {"Sample", "HandTyped", "TwentyYears"};
    return std::string(names[int(info.param.profile)]) + "_" + info.param.locale;
}

// One long walk through the program: calendar, quick journal, journal, planner, and back to the
// calendar after each set of edits. The steps build on each other, since each edit stays in the
// file and later checks read it.
TEST_P(DayFiguresTable, EveryWindowShowsTheFiguresOfTheOneComputation)
{
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    if (GetParam().profile == Profile::Sample)
        switchToTheSample(*mdi);
    calendar::frmData* calendar = calendarWindow();
    ASSERT_NE(calendar, nullptr);
    // The keys typed later go to the focused control, and focus needs an active window.
    QApplication::setActiveWindow(mdi);
    // Makes the day the active date. The journal opened later is expected to stand on it without
    // being told.
    calendar->GotoCalendarDate(day.day(), day.month(), day.year());
    settle();
    ASSERT_EQ(core::mainState().ActiveDate, day);
    checkCalendar(QString());

    // The quick journal over the calendar: its totals, and the calendar under it after its edits.
    QTest::mouseClick(calendar->cmdDiary, Qt::LeftButton);
    settle();
    journal::frmQuickDiary* quick = quickJournal();
    ASSERT_NE(quick, nullptr);
    checkWindow(*quick, QStringLiteral("quick journal"));
    // The calendar is checked while the quick journal is still open, so it has to follow each
    // stored edit at once.
    editIn(*quick, QStringLiteral("quick journal"), [&](const QString& when) {
        checkWindow(*quick, QStringLiteral("quick journal") + when);
        checkCalendar(when);
    });
    quick->close();
    settle();

    // The journal: its figures, prints and export, then its edits and the calendar shown again.
    mdi->mnuViewDiary->trigger();
    settle();
    auto* diary = workingWindow<journal::frmDiary>();
    ASSERT_NE(diary, nullptr);
    ASSERT_EQ(diary->dateBoxDay(), day);
    checkWindow(*diary, QStringLiteral("journal"));
    checkPrints(*diary, QStringLiteral("journal"));
    checkExport(*diary, *mdi);
    editIn(*diary, QStringLiteral("journal"), [&](const QString& when) {
        checkWindow(*diary, QStringLiteral("journal") + when);
        checkPrints(*diary, QStringLiteral("journal") + when);
    });
    mdi->mnuViewData->trigger();
    settle();
    // The calendar is looked up again inside checkCalendar, so no pointer from before the change
    // of view is used.
    checkCalendar(QStringLiteral(" after the journal's edits"));

    // The planner: the day's planned rows.
    mdi->mnuViewPlan->trigger();
    settle();
    auto* planner = workingWindow<journal::frmPlanner>();
    ASSERT_NE(planner, nullptr);
    // The planner may open on another day, so it is moved to the tested one; the date box is set
    // first and ChangeDiaryDate then loads that day.
    if (planner->dateBoxDay() != day) {
        planner->showDateBoxDay(day);
        journal::ChangeDiaryDate(*planner);
    }
    checkWindow(*planner, QStringLiteral("planner"));
    checkPrints(*planner, QStringLiteral("planner"));
    editIn(*planner, QStringLiteral("planner"), [&](const QString& when) {
        checkWindow(*planner, QStringLiteral("planner") + when);
        checkPrints(*planner, QStringLiteral("planner") + when);
    });
    mdi->mnuViewData->trigger();
    settle();
    // The calendar counts logged rows only, so the edits to planned rows must leave its figures as
    // the file's logged rows give them.
    checkCalendar(QStringLiteral(" after the planner's edits"));
    // Catches trouble the program only wrote to its log during the walk, even if each figure came
    // out right.
    EXPECT_TRUE(logLines().isEmpty()) << qPrintable(logLines().join('\n'));
}

// Each profile runs under both locales. In de_DE the comma is the decimal sign and the point
// groups thousands, so a number read or written in the wrong form changes its value.
INSTANTIATE_TEST_SUITE_P(Profiles, DayFiguresTable,
                         ::testing::Values(TableCase{Profile::HandTyped, "en_US"}, TableCase{Profile::HandTyped, "de_DE"},
                                           TableCase{Profile::Sample, "en_US"}, TableCase{Profile::Sample, "de_DE"},
                                           TableCase{Profile::TwentyYears, "en_US"},
                                           TableCase{Profile::TwentyYears, "de_DE"}),
                         figureCaseName);

// The hand-typed profile's day worked out by hand: each row as its cell shows it, added.
TEST(DayFiguresByHand, TheHandTypedDayAddsWhatItsCellsShow)
{
    // calories 101 + 101 + 1528 (100.5, 100.5, 1527.5 shown whole, halves away from zero)
    journal::DaySums day;
    // Places are nutrient ids, the same ones the selected slots use; ids that are not listed keep
    // the row's default.
    const auto row = [](std::initializer_list<std::pair<int, double>> values) {
        journal::MealRowValues row;
        for (const auto& [id, value] : values)
            row[std::size_t(id)] = value;
        return row;
    };
    // The three rows repeat the logged meals of the hand-typed profile, without sodium and carbs,
    // which are not checked here.
    day.addMeal(row({{1, 100.5}, {3, 2.3456}, {22, 12.5}, {7, 1.9995}, {19, 33.325}, {28, 1.005}, {33, 7.5}}));
    day.addMeal(row({{1, 100.5}, {3, 0.1}, {22, 12.4}, {7, 1.0004}, {19, 0.2}, {28, 2.5}, {33, 2.5}}));
    day.addMeal(row({{1, 1527.5}, {3, 0.2}, {22, 600.5}, {7, 0.0005}, {19, 0.005}, {28, 0}, {33, 0.5}}));
    // Calories come first, then minutes, the reverse of the columns in the profile's INSERT.
    day.addExercise(99.5, 20.5);
    day.addExercise(54.25, 10);
    const journal::SelectedNutrient calories{1, "Calories", true, {}};
    // Adding before rounding would give 1728.5, shown as 1729, so this total proves that each row
    // is rounded first.
    EXPECT_EQ(journal::mealTotalText(calories, "Calories", day), "1730");
    EXPECT_EQ(journal::mealTotalText({3, "Fat", true, {}}, "Fat", day), "2.65") << "2.35 + 0.10 + 0.20";
    // The plain sum is 3.0004 and would show as 3.000; the last row's 0.0005 counts as 0.001.
    EXPECT_EQ(journal::mealTotalText({7, "Iron", true, {}}, "Iron", day), "3.001") << "2.000 + 1.000 + 0.001";
    EXPECT_EQ(journal::mealTotalText({19, "Chol", true, {}}, "Cholesterol", day), "33.54") << "33.33 + 0.20 + 0.01";
    EXPECT_EQ(journal::mealTotalText({28, "Steps", true, {}}, "Custom1", day), "3.51") << "1.01 + 2.50 + 0.00";
    // The plain sum is 10.5, which would show as 11 and not 12.
    EXPECT_EQ(journal::mealTotalText({33, "N Carb", true, {}}, "NetCarbs", day), "12") << "8 + 3 + 1";
    // Calories from fat are rounded row by row as well: 13 + 12 + 601 = 626, and 626 / 1730 is
    // 36.2 percent.
    EXPECT_EQ(journal::mealTotalText({23, "% Fat", true, {}}, "CalFromFatPct", day), "36") << "626 of 1730";
    EXPECT_EQ(journal::burnedText(day), "154") << "153.75";
    EXPECT_EQ(journal::minutesText(day), "30.5");
    // 1730 - 154 - 1640 = -64. The BMR of 1640.5 is written as 1640, so its half does not go up as
    // the halves in the meal cells do.
    EXPECT_EQ(journal::netCaloriesText(day, 1640.5),
              "-64 Net Calories       Net Cal = 1730 (Consumed) - 154 (Burned) - 1640 (BMR)");
}

} // namespace
} // namespace shelltest
