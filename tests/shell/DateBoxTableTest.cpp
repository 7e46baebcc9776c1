// The date box table: every box of the program a date is typed into, under a locale that writes
// the month first (en_US, M/d/yy) and one that writes the day first with leading zeros (de_DE,
// dd.MM.yy). Each form a user types one day in (the locale's short form with and without leading
// zeros, with a four- and a two-digit year, and ISO) is taken without a word, and the day the
// window stores or shows is that day.
#include "ShellFixture.h"

#include "app/ProgramHooks.h"
#include "calendar/frmCalendar.h"
#include "catalogue/frmAddMeal.h"
#include "charts/frmGraphs.h"
#include "charts/frmGraphsZoom.h"
#include "core/MainDb.h"
#include "core/Options.h"
#include "entry/frmAddActivity.h"
#include "entry/frmAddRec.h"
#include "journal/JournalDate.h"
#include "journal/frmDiary.h"
#include "journal/frmPlannedMeals.h"
#include "journal/frmPlanner.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/GridGeometry.h"
#include "platform/SettingsKeys.h"
#include "profiles/frmCrewProfileAdmin.h"
#include "profiles/frmSetup.h"
#include "profiles/frmWizard.h"
#include "shell/ShellState.h"
#include "shell/frmMDI.h"
#include "support/KeyTyping.h"
#include "support/ScopedLocale.h"
#include "tools/ToolsEntry.h"
#include "tools/frmTools.h"
#include "units/DateText.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace shelltest {
namespace {

// Differs from the typed day, so a box that ignores the text and keeps today's date gives 15 March
// and fails.
const QDate Today(2024, 3, 15); // the fixture's clock
// Day and month are both below 13, so a box that reads them in the wrong order gets 3 May, a valid
// day, and the comparison finds it out.
const QDate Typed(2024, 3, 5);

// The forms of 5 March 2024 a user of the locale types.
QStringList typedForms(const QString& locale)
{
    // The two lists hold the same six forms in the same order, with month and day exchanged. The
    // two-digit year has to come out as 2024, and the ISO form is the same under both locales.
    if (locale == QLatin1String("de_DE"))
        return {"5.3.2024", "05.03.2024", "5.03.2024", "5.3.24", "05.03.24", "2024-03-05"};
    return {"3/5/2024", "03/05/2024", "3/05/2024", "3/5/24", "03/05/24", "2024-03-05"};
}

// Ann, set up, weighing in on 1, 10 and 15 March; a food and an exercise of her own (first in
// their lists), a meal planned for the typed day and an unplanned one today.
const QStringList AnnSetUp{
    "INSERT INTO people (PersonID, PersonName, Goal, GoalMethodID, GoalMethodLbsWeek, BirthDate, HeightFeet, "
    "HeightInches, GenderID, NutTargetID) VALUES (1, 'Ann', 150, 1, 1, '1980-04-12', 5, 7, 2, 23)",
    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (1, '2024-03-01', 200, 0), "
    "(1, '2024-03-10', 197, 3), (1, '2024-03-15', 195, 2)",
    "INSERT INTO rewards (PersonID, RewardType, RewardWeight, RewardMessage, RewardSound) VALUES (1, 0, 0, '', '')",
    "CREATE TEMP TABLE chosen AS SELECT * FROM selected_nutrients WHERE PersonID = -2",
    "UPDATE chosen SET PersonID = 1",
    "INSERT INTO selected_nutrients SELECT * FROM chosen",
    "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) "
    "VALUES (90001, 'Aa bean bowl', 5, '1 cup', 150, 2)",
    "INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Calories, RecordTypeID) "
    "VALUES (90001, 'Aa aqua jog', 30, 300, 2)",
    "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) VALUES "
    "(1, 50, '2024-03-15', 1, 90001, 1, 150, 0), (1, 51, '2024-03-05', 1, 90001, 1, 150, 1)",
};

// One date box under test: a name for the failure message and the steps that work it. runBox()
// calls take once for every form, so the steps have to work repeatedly in the same running
// program.
struct Box {
    const char* name;
    // Types the text into the box, takes it as the user does, and gives the day stored or shown.
    std::function<QDate(const QString&)> take;
};

// Runs the program once per locale and test. The helpers work the windows as a user would and read
// the resulting day from the data file or from what a window shows, and runBox() compares it with
// the day typed.
class DateBoxTable : public ShellFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // Set before the program starts, so that its windows are built and their dates written
        // under the locale being tested.
        locale = std::make_unique<testsupport::ScopedLocale>(QLocale(QLatin1String(GetParam())));
        changeDataFile(AnnSetUp);
        store(platform::keys::PersonID, QStringLiteral("1"));
        store(platform::keys::ShowTutorial, QStringLiteral("0"));
        store(platform::keys::OpenToday, QStringLiteral("0"));
        store(platform::keys::LastDiaryView, QStringLiteral("2"));
        store(platform::keys::LastPlannerView, QStringLiteral("2"));
        store(platform::keys::MedicalDisclaimer, QStringLiteral("-1"));
        store(platform::keys::LastRecordTypeMeals, QStringLiteral("2"));
        installProgramHooks();
    }

    void startProgram()
    {
        // The assertion below leaves only this helper, not the test that called it. This is why
        // the tests check mdi again after startProgram().
        mdi = runMain();
        ASSERT_NE(mdi, nullptr);
        QApplication::setActiveWindow(mdi);
    }

    void TearDown() override
    {
        // The base class clears up first, while the locale is still in force; only then is the
        // former one restored.
        ShellFixture::TearDown();
        locale.reset();
    }

    template <typename Window>
    static Window* workingWindow()
    {
        // Gives null when the working window is of another type or there is none, so callers
        // assert on the result before they use it.
        return dynamic_cast<Window*>(shell::shellState().CurrentForm.data());
    }

    static void typeInto(QWidget* box, const QString& text)
    {
        // Selects what the box holds before typing, so that the text replaces the old date instead
        // of being added to it.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        testsupport::typeText(box, text);
    }

    static void clickFirstRow(platform::DataGrid& grid)
    {
        // The first row of the food list is Ann's own "Aa bean bowl", whose name puts it ahead of
        // the others, so the pick does not depend on the rest of the list.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, platform::GridGeometry(grid).cellRect(0, 1).center());
    }

    // The day of the one row the query finds, which the cleanup then takes away again.
    static QDate dayOfRow(const QString& query, const QString& cleanup)
    {
        // Reads the day before the cleanup runs, as the cleanup deletes or resets the very row the
        // query finds. The next form then starts from the same data.
        const QDate day = core::MainDB().scalar(query).toDate();
        EXPECT_TRUE(core::MainDB().execute(cleanup));
        return day;
    }

    // New on a page of the journal opens its dialog, which drive fills and confirms: the day of the
    // row it added to the table, which is then taken away again.
    template <typename Dialog>
    QDate addedThrough(journal::JournalWindow& w, int page, QPushButton* newButton, const char* name,
                       std::function<void(Dialog&)> drive)
    {
        // The table name is put into the text of the statement because SQL takes bound values but
        // no bound table names. The callers pass fixed names only.
        const QString table = QLatin1String(name);
        // The highest record number before the dialog opens marks what was there already; coalesce
        // gives 0 for a table without rows of Ann's. In meals she has 50 and 51, so last is 51 and
        // only a row with a number above it counts as new.
        const qint64 last =
            core::MainDB()
                .scalar(QStringLiteral("SELECT coalesce(max(RecordID), 0) FROM %1 WHERE PersonID = 1").arg(table))
                .toLongLong();
        // Reading and deleting share this condition, so the row taken away is the one whose day
        // was read.
        const QString rows = QStringLiteral("FROM %1 WHERE PersonID = 1 AND RecordID > %2").arg(table).arg(last);
        // Comes before the dialog is opened, so that a dialog taking its first date from the
        // window does not already start with the typed day.
        showToday(w);
        w.SSTab1->setCurrentIndex(page);
        // The handler has to be queued before the click, because the click opens the dialog and
        // the handler is what confirms it.
        responder.expectWindow<Dialog>(std::move(drive));
        newButton->click();
        settle();
        return dayOfRow(QStringLiteral("SELECT ThisDate ") + rows, QStringLiteral("DELETE ") + rows);
    }

    // The window shows today, not the day typed, before each case.
    static void showToday(journal::JournalWindow& w)
    {
        // Puts today into the box first and then has the window change to the day the box holds,
        // so the order of these two calls matters.
        w.showDateBoxDay(Today);
        journal::ChangeDiaryDate(w);
        settle();
    }

    static QDate shownDay(journal::JournalWindow& w)
    {
        // Takes the day from the second parameter of the query behind the meals, not from the text
        // in the box. A box that shows the right text without reloading its window would fail.
        return w.datMeals->recordSourceParams().positional().value(1).toDate();
    }

    // ---- the boxes ----

    QList<Box> journalBoxes(journal::JournalWindow& w)
    {
        // The entries refer to the window by reference, so the list may be used only while that
        // window exists. Most return a day found in the data file, two of them the day shown by a
        // window.
        return {
            {"journal: date box", [&](const QString& text) { return typedDay(w, text); }},
            {"journal: the date picker opened on the box",
             [&](const QString& text) {
                 // Returns to today first, so that a picker ignoring the text would open on 15
                 // March.
                 showToday(w);
                 typeInto(w.txtDate, text);
                 QDate shown;
                 responder.expectWindow<calendar::frmCalendar>(
                     [&](calendar::frmCalendar& picker) { shown = picker.date(); }, tests::Responder::Finish::Reject);
                 // click() does not move the keyboard focus, so the date box has not been left
                 // when the picker opens. The picker has to get its day from text that no loss of
                 // focus has confirmed.
                 w.cmdDate->click();
                 settle();
                 return shown;
             }},
            {"food picker: date",
             [&](const QString& text) {
                 return addedThrough<catalogue::frmAddMeal>(w, 1, w.cmdNewMeal, "meals",
                                                            [&](catalogue::frmAddMeal& picker) {
                                                                // The handler types the day before it picks the
                                                                // food, so the row is added with that day and not
                                                                // with the one the dialog opened on.
                                                                typeInto(picker.txtDate, text);
                                                                clickFirstRow(*picker.gridOf(0));
                                                                QTest::mouseClick(picker.cmdSelectClose,
                                                                                  Qt::LeftButton);
                                                            });
             }},
            {"add-exercise dialog: date",
             [&](const QString& text) {
                 return addedThrough<entry::frmAddActivity>(w, 2, w.cmdNewActivity, "activities",
                                                            [&](entry::frmAddActivity& dialog) {
                                                                typeInto(dialog.txtDate, text);
                                                                QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
                                                            });
             }},
            {"add dialog: note date",
             [&](const QString& text) {
                 return addedThrough<entry::frmAddRec>(w, 0, w.cmdNewNote, "notes", [&](entry::frmAddRec& dialog) {
                     typeInto(dialog.txtAddRecDate3, text);
                     // A note needs some text of its own; only the date matters to the check.
                     typeInto(dialog.txtAddRec3[0], QStringLiteral("Rest day"));
                     QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
                 });
             }},
            {"add dialog: measurements date",
             [&](const QString& text) {
                 return addedThrough<entry::frmAddRec>(w, 3, w.cmdNewMeasurement, "measurements",
                                                       [&](entry::frmAddRec& dialog) {
                                                           typeInto(dialog.txtAddRecDate4, text);
                                                           // Fills every measurement box with the same plain
                                                           // number, so that the date is the only entry whose
                                                           // reading is in question.
                                                           for (QLineEdit* measure : dialog.txtAddRec4)
                                                               typeInto(measure, QStringLiteral("30"));
                                                           QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
                                                       });
             }},
            {"today's plan: date",
             [&](const QString& text) {
                 showToday(w);
                 w.SSTab1->setCurrentIndex(1);
                 // Stays an invalid date unless the list shows exactly one meal, so a form that is
                 // not understood fails the comparison in runBox().
                 QDate listed;
                 responder.expectWindow<journal::frmPlannedMeals>([&](journal::frmPlannedMeals& dialog) {
                     // Ann's meal of 15 March is stored as not planned, so the list starts empty.
                     // The one on 5 March is planned, and its appearance proves which day the
                     // dialog took.
                     EXPECT_EQ(dialog.grdMeals->dataSource()->recordset().recordCount(), 0) << "nothing planned today";
                     typeInto(dialog.txtDate, text);
                     // Moving the focus away makes the dialog take the date, as leaving the box
                     // would for a user.
                     dialog.cmdTemp->setFocus();
                     if (dialog.grdMeals->dataSource()->recordset().recordCount() == 1)
                         listed = Typed; // the one meal planned, on the typed day
                     QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
                 });
                 w.cmdPlannedMeals->click();
                 settle();
                 return listed;
             }},
            {"journal: date cell of the all-dates view", [&](const QString& text) { return typedCell(w, text); }},
        };
    }

    // The date cell of today's meal in the all-dates view, stored once the grid is left.
    static QDate typedCell(journal::JournalWindow& w, const QString& text)
    {
        // Starts from the single-day view of today, then changes to all dates, where the cell can
        // be given another day.
        showToday(w);
        w.SSTab1->setCurrentIndex(1);
        w.optViewAll->click();
        settle();
        w.grdMeals->moveFirst();
        typeIntoCell(*w.grdMeals, QStringLiteral("ThisDate"), text);
        // Leaving the grid stores the edited cell, so this has to come before the day is read from
        // the data file.
        w.cmdTemp->setFocus();
        settle();
        // Reads meal 50 by its number, wherever it now stands in the grid, and puts it back on 15
        // March so that the next form edits the same starting state.
        const QDate day = dayOfRow("SELECT ThisDate FROM meals WHERE PersonID = 1 AND RecordID = 50",
                                   "UPDATE meals SET ThisDate = '2024-03-15' WHERE PersonID = 1 AND RecordID = 50");
        // Goes back to the single-day view, which the other steps for this window expect.
        w.optViewSingle->click();
        settle();
        return day;
    }

    // The box left by Tab: the window shows the day typed.
    static QDate typedDay(journal::JournalWindow& w, const QString& text)
    {
        // With today shown first, text that is refused or ignored leaves 15 March in the query
        // instead of the day from the form before.
        showToday(w);
        typeInto(w.txtDate, text);
        QTest::keyClick(w.txtDate, Qt::Key_Tab);
        settle();
        return shownDay(w);
    }

    QDate toolsPlannerDate(const QString& text)
    {
        tools::ShowTools(tools::GoalPlannerTool);
        settle();
        tools::frmTools* tools = tools::toolsState().frmTools;
        // The check is followed by a plain return because an ASSERT cannot be used in a function
        // that returns a value. The invalid date then fails in runBox() as well.
        EXPECT_NE(tools, nullptr);
        if (!tools)
            return {};
        QApplication::setActiveWindow(tools);
        // Clicks near the left edge at half height, where the button's mark is. A radio button
        // does not react over its whole width, so a click in the middle could miss it.
        QTest::mouseClick(tools->optGoalDate, Qt::LeftButton, {}, QPoint(6, tools->optGoalDate->height() / 2));
        typeInto(tools->txtGoalMethodDate, text);
        QTest::keyClick(tools->txtGoalMethodDate, Qt::Key_Tab);
        QTest::mouseClick(tools->cmdClose, Qt::LeftButton);
        settle();
        // Makes the main window active again after the tools window has closed, so that later keys
        // do not go to a window that is gone.
        QApplication::setActiveWindow(mdi);
        // Choosing a target date also changes the goal method, so both columns are put back: no
        // date, and method 1 as in the set-up.
        return dayOfRow("SELECT GoalMethodDate FROM people WHERE PersonID = 1",
                        "UPDATE people SET GoalMethodDate = NULL, GoalMethodID = 1 WHERE PersonID = 1");
    }

    // Chart 2 drawn from the day typed into its first list (each case starts from 1 March).
    static QDate chartFrom(charts::ChartWindow& window, platform::DataCombo& from, QPushButton& redraw,
                           const QString& text)
    {
        // Each form starts from 1 March and the redraw is checked. Without this, a refused text
        // could pass on the 5 March left by the form before.
        from.setValue(QDate(2024, 3, 1));
        QTest::mouseClick(&redraw, Qt::LeftButton);
        EXPECT_EQ(window.choices().ranges.value(2).first, QDate(2024, 3, 1));
        // The keys go to the line edit inside the combo, since that is the child which receives
        // typed text.
        typeInto(from.findChild<QLineEdit*>(QStringLiteral("text")), text);
        QTest::mouseClick(&redraw, Qt::LeftButton);
        settle();
        // Returns the first day of the range the window keeps for chart 2 after the redraw, not
        // the text of the list.
        return window.choices().ranges.value(2).first;
    }

    QDate optionsBirthDate(const QString& text)
    {
        responder.expectWindow<profiles::frmSetup>([&](profiles::frmSetup& w) {
            // Moves the recordset to Ann, so that the cell edited next is in her row and not in
            // that of another profile.
            ASSERT_TRUE(w.datPeople->recordset().findFirst(QStringLiteral("PersonID = ?"), {1}));
            typeIntoCell(*w.grdPeople, QStringLiteral("BirthDate"), text);
            // OK is clicked with the cell still being edited, so the window has to take the open
            // edit along when it saves.
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        });
        mdi->mnuSettingsOptions->trigger();
        settle();
        return dayOfRow("SELECT BirthDate FROM people WHERE PersonID = 1",
                        "UPDATE people SET BirthDate = '1980-04-12' WHERE PersonID = 1");
    }

    // The administrator's window, opened by its password, worked and closed.
    void inAdministratorWindow(const std::function<void(profiles::frmCrewProfileAdmin&)>& work)
    {
        // Queued in the order the windows come: first the password, then the administrator's
        // window. The password typed has to be the one the test stored in the settings.
        responder
            .expectWindow(QStringLiteral("frmPassword"),
                          [](QDialog& w) {
                              QTest::keyClicks(w.findChild<QLineEdit*>(QStringLiteral("txtEnteredPassword")),
                                               QStringLiteral("Tide42"));
                              QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
                          })
            .expectWindow<profiles::frmCrewProfileAdmin>([&](profiles::frmCrewProfileAdmin& w) {
                // work runs inside the modal window and may queue further windows of its own. It
                // is held by reference, which is enough because the window has closed before this
                // function returns.
                work(w);
                QTest::mouseClick(w.cmdClose, Qt::LeftButton);
            });
        mdi->mnuFileProfileAdmin->trigger();
        settle();
    }

    static void typeIntoCell(platform::DataGrid& grid, const QString& field, const QString& text)
    {
        // Finds the column by its field name, so the order of the columns may change. The column
        // is chosen before the grid gets the focus and its editor is filled; the caller still has
        // to leave the cell or confirm the window to store the text.
        grid.setCol(grid.column(field).index());
        grid.setFocus();
        typeInto(grid.cellEditor(), text);
    }

    // The configuration wizard run over the profile: its birth date or its starting date typed,
    // the other left as the wizard fills it in.
    QDate wizardDate(bool birth, const QString& text)
    {
        // Works the pages in their fixed order: past the first, then name, birth date and height,
        // then starting date and weight. Only the date under test is typed.
        responder.expectWindow<profiles::frmWizard>([&](profiles::frmWizard& w) {
            QTest::mouseClick(w.cmdNext, Qt::LeftButton);
            typeInto(w.txtPersonName, QStringLiteral("Ann"));
            if (birth)
                typeInto(w.txtBirthDate, text);
            typeInto(w.txtHeight1, QStringLiteral("5"));
            QTest::mouseClick(w.cmdNext, Qt::LeftButton);
            if (!birth)
                typeInto(w.txtStartingDate, text);
            typeInto(w.txtStartingWeight, QStringLiteral("190"));
            // Goes through the remaining pages until the button reads "&Finish", so their number
            // does not matter. It relies on every click turning a page; the click after the loop
            // completes the wizard.
            while (w.cmdNext->text() != QLatin1String("&Finish"))
                QTest::mouseClick(w.cmdNext, Qt::LeftButton);
            QTest::mouseClick(w.cmdNext, Qt::LeftButton);
        });
        mdi->mnuFileConfigWizard->trigger();
        settle();
        const QDate born = core::MainDB().scalar("SELECT BirthDate FROM people WHERE PersonID = 1").toDate();
        // Ann's own weights are 200, 197 and 195, so 190 picks out the row the wizard added. That
        // row is deleted in either case, also when the birth date is the one returned.
        const QDate started = dayOfRow("SELECT ThisDate FROM weight_loss WHERE PersonID = 1 AND ThisWeight = 190",
                                       "DELETE FROM weight_loss WHERE PersonID = 1 AND ThisWeight = 190");
        return birth ? born : started;
    }

    void runBox(const Box& box)
    {
        for (const QString& text : typedForms(QLatin1String(GetParam()))) {
            SCOPED_TRACE(std::string(box.name) + " \"" + text.toStdString() + '"');
            // A closed dialog leaves no window active; the window manager would activate the main one.
            QApplication::setActiveWindow(mdi);
            // The records grow over the whole test, so only the difference across this one form
            // tells whether a message appeared.
            const int boxesBefore = int(responder.records(tests::ModalRecord::Kind::MessageBox).size());
            const QDate taken = box.take(text);
            // Compares ISO text instead of QDate values, so that a failure prints two readable
            // dates.
            EXPECT_EQ(units::isoDate(taken).toStdString(), units::isoDate(Typed).toStdString());
            EXPECT_EQ(responder.records(tests::ModalRecord::Kind::MessageBox).size(), boxesBefore) << "a box said no";
        }
    }

    // Held by pointer so that TearDown() can end it at a chosen moment, after the program has been
    // cleared up.
    std::unique_ptr<testsupport::ScopedLocale> locale;
    shell::frmMDI* mdi = nullptr;
};

} // namespace

TEST_P(DateBoxTable, EveryDateBoxTakesEachFormOfTheDayAsThatDay)
{
    startProgram();
    ASSERT_NE(mdi, nullptr);
    mdi->mnuViewDiary->trigger();
    settle();
    auto* diary = workingWindow<journal::frmDiary>();
    ASSERT_NE(diary, nullptr);
    // The steps for these boxes share the one journal window, and each sets the day and page it
    // needs itself.
    for (const Box& box : journalBoxes(*diary))
        runBox(box);

    mdi->mnuViewPlan->trigger();
    settle();
    auto* planner = workingWindow<journal::frmPlanner>();
    ASSERT_NE(planner, nullptr);
    // The planner is another journal window, so typedDay() serves it unchanged; the dialogs are
    // tried from the diary only.
    runBox({"planner: date box", [&](const QString& text) { return typedDay(*planner, text); }});

    mdi->mnuViewGraphs->trigger();
    settle();
    auto* charts = workingWindow<charts::frmGraphs>();
    ASSERT_NE(charts, nullptr);
    runBox({"charts window: chart 2's first date", [&](const QString& text) {
                return chartFrom(*charts, *charts->cboBegDates[2], *charts->cmdRedraw[2], text);
            }});
    // The magnified window is opened from chart 2, and loaded(2) finds it by the same number. It
    // offers the same choices, so chartFrom() works on both.
    QTest::mouseClick(charts->cmdZoom[2], Qt::LeftButton);
    settle();
    charts::frmGraphsZoom* zoom = charts::frmGraphsZoom::loaded(2);
    ASSERT_NE(zoom, nullptr);
    runBox({"magnified chart 2: first date",
            [&](const QString& text) { return chartFrom(*zoom, *zoom->cboBegDateN, *zoom->cmdRedraw, text); }});
    zoom->close();
    settle();
    // Leaves the charts for the data window before the tools, options and wizard are opened over
    // it.
    mdi->mnuViewData->trigger();
    settle();

    runBox({"goal planner: target date", [&](const QString& text) { return toolsPlannerDate(text); }});
    runBox({"program options: a profile's birth date", [&](const QString& text) { return optionsBirthDate(text); }});
    runBox({"configuration wizard: birth date", [&](const QString& text) { return wizardDate(true, text); }});
    runBox({"configuration wizard: starting date", [&](const QString& text) { return wizardDate(false, text); }});
    // Checked once at the end, so a line logged while any of the boxes above was worked makes the
    // test fail and is printed.
    EXPECT_TRUE(logLines().isEmpty()) << qPrintable(logLines().join('\n'));
}

// The multi-profile edition's administrator keeps the profiles' birth dates in a grid of its own
// and adds a profile through the add dialog.
TEST_P(DateBoxTable, TheAdministratorsDateBoxesTakeEachFormOfTheDayAsThatDay)
{
    // These values go over those of SetUp() and have to be stored before startProgram(). Ann is
    // the only person in this file, so she moves from 1 to 2 when the administrator takes id 1.
    store(platform::keys::Crew, QStringLiteral("-1"));
    store(platform::keys::CrewLoginMode, QStringLiteral("0"));
    store(platform::keys::CrewAdminPassword, QStringLiteral("Tide42"));
    store(platform::keys::PersonID, QStringLiteral("2")); // Ann, once the administrator has taken id 1
    startProgram();
    ASSERT_NE(mdi, nullptr);
    runBox({"profile administrator: a profile's birth date", [&](const QString& text) {
                inAdministratorWindow([&](profiles::frmCrewProfileAdmin& w) {
                    // Searches by name, as Ann's id is no longer the one she was stored with.
                    ASSERT_TRUE(w.datPeople->recordset().findFirst(QStringLiteral("PersonName = ?"), {"Ann"}));
                    typeIntoCell(*w.grdPeople, QStringLiteral("BirthDate"), text);
                });
                return dayOfRow("SELECT BirthDate FROM people WHERE PersonName = 'Ann'",
                                "UPDATE people SET BirthDate = '1980-04-12' WHERE PersonName = 'Ann'");
            }});
    runBox({"add dialog: a new profile's birth date", [&](const QString& text) {
                inAdministratorWindow([&](profiles::frmCrewProfileAdmin& w) {
                    // Queued from inside the handler of the administrator's window, just before
                    // the click that opens the dialog. The new window is therefore answered while
                    // the outer one is still open.
                    responder.expectWindow<entry::frmAddRec>([&](entry::frmAddRec& dialog) {
                        typeInto(dialog.txtAddRec5[0], QStringLiteral("Cy"));
                        typeInto(dialog.txtAddRec5[1], QStringLiteral("150"));
                        typeInto(dialog.txtAddRec5[2], QStringLiteral("5"));
                        typeInto(dialog.txtAddRec5[3], QStringLiteral("7"));
                        typeInto(dialog.txtBirthDate, text);
                        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
                    });
                    QTest::mouseClick(w.cmdNewProfile, Qt::LeftButton);
                });
                // Removes the new profile again, so that the name "Cy" finds a single row when the
                // next form has been typed.
                return dayOfRow("SELECT BirthDate FROM people WHERE PersonName = 'Cy'",
                                "DELETE FROM people WHERE PersonName = 'Cy'");
            }});
}

// Both tests run under both locales, which makes four separate program starts. A further locale
// needs its own list in typedForms(), which otherwise gives the month-first forms.
INSTANTIATE_TEST_SUITE_P(Locales, DateBoxTable, ::testing::Values("en_US", "de_DE"));

} // namespace shelltest
