#include "ShellFixture.h"
#include "WindowInput.h"

#include "app/ProgramHooks.h"
#include "catalogue/FoodListQuery.h"
#include "catalogue/frmRecipes.h"
#include "catalogue/frmSetupExercises.h"
#include "catalogue/frmSetupFoods.h"
#include "core/MainDb.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/GridColumns.h"
#include "platform/SettingsKeys.h"
#include "shell/frmMDI.h"
#include "shell/frmSetupLinks.h"
#include "support/KeyTyping.h"
#include "support/QStringPrint.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <iostream>
#include <memory>
#include <optional>

// The kept-text table of the setup windows: a cell of a row typed over and left while another
// program reads the data file, told once that what was typed is still shown; then, in turn, each
// way the window changes the rows it shows (its list, group and order boxes, a search, New, the
// same row again, its OK).
// The text stays on its own row, shown; a change of the rows is held back and says why once more,
// its box put back to what the grid shows; OK asks what to do with it; once the read ends, the
// text is stored into its own row.
namespace shelltest::setupkept {
namespace {

using platform::Answer;
namespace keys = platform::keys;

const QString SaveError = QStringLiteral("Error Saving Data");
const QString NotSaved = QStringLiteral("Not Saved");

enum class Change { ListBox, GroupBox, OrderBox, Search, New, SameRow, Close };

const char* nameOf(Change change)
{
    switch (change) {
    case Change::ListBox: return "list box";
    case Change::GroupBox: return "group box";
    case Change::OrderBox: return "order box";
    case Change::Search: return "search";
    case Change::New: return "New";
    case Change::SameRow: return "same row again";
    case Change::Close: return "OK, Stay";
    }
    return "";
}

QStringList tableRows()
{
    return {
        "INSERT INTO people (PersonID, PersonName, GenderID, BirthDate, HeightFeet, HeightInches, Goal, GoalMethodID, "
        "GoalMethodLbsWeek, NutTargetID) VALUES (3, 'Ann', 2, '1980-04-12', 5, 7, 150, 1, 1, 22)",
        "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (3, '2024-03-01', 200, 0)",
        "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) VALUES "
        "(90001, 'AAA Door One', 3, '1 piece', 100, 2), (90002, 'AAB Door Two', 4, '1 cake', 120, 2), "
        "(90010, 'Stew', 24, '2', NULL, 0), (90020, 'Pie', 24, '1', NULL, 0)",
        "INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90010, 90001, 1), (90010, 90002, 1), "
        "(90020, 90001, 3)",
        "INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Calories, RecordTypeID) "
        "VALUES (9001, 'AAA home routine', 30, 150, 2), (9002, 'AAB garden', 20, 90, 2)",
        "INSERT INTO links (LinkID, Description, Address, Rank) VALUES (90, 'Aa site', 'https://example.org', 0), "
        "(91, 'Ab site', 'https://example.net', 1)",
    };
}

// A setup window of the table: how it is opened and set on its own row, the grid and the cell
// typed over (by its field), the row's key, how the window makes each change (none: it has no such
// way), and what its list box reads against what its grid shows.
struct SetupWindow {
    const char* name;
    const char* objectName;
    std::function<QAction*(shell::frmMDI&)> menu;
    std::function<void(QDialog&)> prepare;
    std::function<platform::DataGrid*(QDialog&)> grid;
    const char* field;
    const char* keyField;
    QVariant key;
    const char* storedSql; // the cell's field of the row, by its key
    std::function<void(QDialog&, Change)> change;
    std::function<bool(QDialog&)> listShowsGrid;
    QList<Change> changes;
};

int columnOf(const platform::DataGrid& grid, const char* field)
{
    for (int i = 0; i < grid.columns().count(); ++i) {
        if (grid.columns()[i].dataField() == QLatin1String(field))
            return i;
    }
    return -1;
}

// A press that moves the focus as a click does.
void press(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

void chooseIn(QComboBox* box, const QVariant& data)
{
    box->setFocus(Qt::MouseFocusReason);
    chooseList(box, data);
}

void chooseIn(platform::DataCombo* box, const QVariant& data)
{
    box->setFocus(Qt::MouseFocusReason);
    pick(*box, data);
}

// An order of the list other than by description.
QVariant anotherOrder(const QComboBox& box)
{
    for (int i = 0; i < box.count(); ++i) {
        const QString key = box.itemData(i).toString();
        if (key != catalogue::SortByDescription && !catalogue::isSortSeparator(key))
            return key;
    }
    return {};
}

template <typename W>
W& as(QDialog& dialog)
{
    return static_cast<W&>(dialog);
}

QList<SetupWindow> windows()
{
    using catalogue::frmSetupFoods;
    using catalogue::frmSetupExercises;
    using catalogue::frmRecipes;
    using shell::frmSetupLinks;
    return {
        {"Food Setup", "frmSetupFoods", [](shell::frmMDI& m) { return m.mnuSettingsFoods; },
         [](QDialog& d) {
             auto& w = as<frmSetupFoods>(d);
             chooseIn(w.cboRecordTypeMeals, catalogue::MyFoods);
             findRow(w.datMealsList, QStringLiteral("MealID = ?"), 90001);
         },
         [](QDialog& d) { return as<frmSetupFoods>(d).grdMealsList; }, "Calories", "MealID", 90001,
         "SELECT Calories FROM meals_list WHERE MealID = 90001",
         [](QDialog& d, Change change) {
             auto& w = as<frmSetupFoods>(d);
             if (change == Change::ListBox)
                 chooseIn(w.cboRecordTypeMeals, catalogue::PreLoadedFoods);
             else if (change == Change::GroupBox)
                 chooseIn(w.cboMealGroups, 4);
             else if (change == Change::OrderBox)
                 chooseIn(w.cboSort, anotherOrder(*w.cboSort));
             else if (change == Change::New)
                 press(w.cmdNewMeal);
             else if (change == Change::Close)
                 press(w.cmdOK);
         },
         [](QDialog& d) {
             auto& w = as<frmSetupFoods>(d);
             return w.cboRecordTypeMeals->currentData() == catalogue::MyFoods &&
                    w.cboMealGroups->currentData() == catalogue::AllFoodGroups &&
                    w.cboSort->currentData() == catalogue::SortByDescription;
         },
         {Change::ListBox, Change::GroupBox, Change::OrderBox, Change::New, Change::SameRow, Change::Close}},
        {"Food Setup's search", "frmSetupFoods", [](shell::frmMDI& m) { return m.mnuSettingsFoods; },
         [](QDialog& d) {
             auto& w = as<frmSetupFoods>(d);
             w.SSTab1->setCurrentIndex(1);
             w.txtFind->setText(QStringLiteral("door"));
             press(w.cmdFindFirst);
             findRow(w.datMealsSearch, QStringLiteral("MealID = ?"), 90001);
         },
         [](QDialog& d) { return as<frmSetupFoods>(d).grdMealsSearch; }, "Calories", "MealID", 90001,
         "SELECT Calories FROM meals_list WHERE MealID = 90001",
         [](QDialog& d, Change change) {
             auto& w = as<frmSetupFoods>(d);
             if (change == Change::Search) {
                 w.txtFind->setText(QStringLiteral("apple"));
                 press(w.cmdFindFirst);
             } else if (change == Change::Close) {
                 press(w.cmdOK);
             }
         },
         [](QDialog& d) { return as<frmSetupFoods>(d).datMealsSearch->recordset().recordCount() == 2; },
         {Change::Search, Change::SameRow, Change::Close}},
        {"Exercise Setup", "frmSetupExercises", [](shell::frmMDI& m) { return m.mnuSettingExercises; },
         [](QDialog& d) {
             auto& w = as<frmSetupExercises>(d);
             chooseIn(w.cboRecordTypeActivities, 2);
             findRow(w.datActivitiesList, QStringLiteral("ActivityID = ?"), 9001);
         },
         [](QDialog& d) { return as<frmSetupExercises>(d).grdActivitiesList; }, "Calories", "ActivityID", 9001,
         "SELECT Calories FROM activities_list WHERE ActivityID = 9001",
         [](QDialog& d, Change change) {
             auto& w = as<frmSetupExercises>(d);
             if (change == Change::ListBox)
                 chooseIn(w.cboRecordTypeActivities, 1);
             else if (change == Change::New)
                 press(w.cmdNewActivity);
             else if (change == Change::Close)
                 press(w.cmdOK);
         },
         [](QDialog& d) { return as<frmSetupExercises>(d).cboRecordTypeActivities->value().toInt() == 2; },
         {Change::ListBox, Change::New, Change::SameRow, Change::Close}},
        {"Recipe Setup", "frmRecipes", [](shell::frmMDI& m) { return m.mnuSettingsRecipes; },
         [](QDialog& d) {
             auto& w = as<frmRecipes>(d);
             chooseIn(w.cboRecipes, 90010);
             findRow(w.datRecipeDetail, QStringLiteral("MealID = ?"), 90001);
         },
         [](QDialog& d) { return as<frmRecipes>(d).grdRecipeDetail; }, "Servings", "MealID", 90001,
         "SELECT Servings FROM recipe_detail WHERE RecipeID = 90010 AND MealID = 90001",
         [](QDialog& d, Change change) {
             auto& w = as<frmRecipes>(d);
             if (change == Change::ListBox)
                 chooseIn(w.cboRecipes, 90020);
             else if (change == Change::New)
                 press(w.cmdNewRecipe);
             else if (change == Change::Close)
                 press(w.cmdOK);
         },
         [](QDialog& d) { return as<frmRecipes>(d).cboRecipes->value().toLongLong() == 90010; },
         {Change::ListBox, Change::New, Change::SameRow, Change::Close}},
        {"Links Setup", "frmSetupLinks", [](shell::frmMDI& m) { return m.mnuSettingsLinks; },
         [](QDialog& d) { findRow(as<frmSetupLinks>(d).datLinks, QStringLiteral("LinkID = ?"), 90); },
         [](QDialog& d) { return as<frmSetupLinks>(d).grdLinksEdit; }, "Description", "LinkID", 90,
         "SELECT Description FROM links WHERE LinkID = 90",
         [](QDialog& d, Change change) {
             auto& w = as<frmSetupLinks>(d);
             if (change == Change::New)
                 press(w.cmdNewLink);
             else if (change == Change::Close)
                 press(w.cmdOK);
         },
         [](QDialog&) { return true; }, {Change::New, Change::SameRow, Change::Close}},
    };
}

class SetupKeptTextTable : public ShellFixture {
protected:
    shell::frmMDI* mdi = nullptr;
    std::unique_ptr<platform::Database> reader;

    void start()
    {
        changeDataFile(tableRows());
        store(keys::PersonID, QStringLiteral("3"));
        store(keys::OpenToday, "-1");
        store(keys::MedicalDisclaimer, "-1");
        installProgramHooks();
        mdi = runMain();
        settle();
        ASSERT_NE(mdi, nullptr);
        // The refusal comes after a moment, not after the program's three seconds.
        ASSERT_TRUE(core::MainDB().execute(QStringLiteral("PRAGMA busy_timeout = 100")));
    }

    // Another program reads the data file and keeps its read open.
    void hold()
    {
        reader = std::make_unique<platform::Database>();
        ASSERT_TRUE(reader->open(core::mainDbFile()).ok());
        ASSERT_TRUE(reader->execute(QStringLiteral("BEGIN")));
        ASSERT_TRUE(reader->query(QStringLiteral("SELECT count(*) FROM people")).has_value());
    }

    void letGo()
    {
        if (!reader)
            return;
        reader->execute(QStringLiteral("ROLLBACK"));
        reader.reset();
    }

    static QVariant stored(const char* sql) { return core::MainDB().scalar(QString::fromLatin1(sql)); }

    // The cell of the window's own row typed over and left by Down.
    static void typeAndLeave(platform::DataGrid& grid, int column, const QString& typed)
    {
        grid.setFocus(Qt::MouseFocusReason);
        grid.setCol(column);
        QWidget* editor = grid.cellEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        testsupport::typeText(editor, typed);
        QTest::keyClick(editor, Qt::Key_Down);
    }

    static int titled(const tests::Responder& boxes, const QString& title, int from = 0)
    {
        int count = 0;
        for (int i = from; i < boxes.records().size(); ++i)
            count += boxes.records()[i].title == title ? 1 : 0;
        return count;
    }

    // One window of the table: opened, its cell refused once, each change made in turn with the
    // text still pending, the text stored once the read ends. Every shortfall is a line of its own,
    // named by the window and the change.
    QStringList run(const SetupWindow& window, const QString& typed)
    {
        QStringList faults;
        bool opened = false;
        tests::Responder boxes;
        boxes.expectWindow(QString::fromLatin1(window.objectName), [&](QDialog& d) {
            opened = true;
            drive(window, typed, d, boxes, faults);
        });
        window.menu(*mdi)->trigger();
        settle();
        letGo();
        if (!opened)
            faults << QStringLiteral("%1: not opened").arg(QLatin1String(window.name));
        const QVariant now = stored(window.storedSql);
        const bool kept = now.toString() == typed || now.toDouble() == typed.toDouble();
        report(window, "stored once free", kept ? QStringList() : QStringList{QStringLiteral("stored %1").arg(now.toString())},
               faults);
        return faults;
    }

    static void report(const SetupWindow& window, const char* step, const QStringList& found, QStringList& faults)
    {
        const QString row = QStringLiteral("%1 x %2").arg(QLatin1String(window.name), QLatin1String(step));
        std::cout << qPrintable(row) << ": " << (found.isEmpty() ? "kept" : qPrintable(found.join("; "))) << std::endl;
        for (const QString& fault : found)
            faults << row + QStringLiteral(": ") + fault;
    }

    void drive(const SetupWindow& window, const QString& typed, QDialog& d, tests::Responder& boxes, QStringList& faults)
    {
        window.prepare(d);
        platform::DataGrid& grid = *window.grid(d);
        const int column = columnOf(grid, window.field);
        const int logged = int(logLines().size());
        boxes.expectBox(SaveError, Answer::Ok);
        hold();
        typeAndLeave(grid, column, typed);
        settle();
        QStringList found;
        if (titled(boxes, SaveError) != 1)
            found << QStringLiteral("%1 boxes").arg(titled(boxes, SaveError));
        else if (!boxes.records().last().text.contains(QLatin1String("what you typed is still shown")))
            found << QStringLiteral("told %1").arg(boxes.records().last().text);
        report(window, "left", found, faults);
        int told = 1;
        for (const Change change : window.changes) {
            const int before = int(boxes.records().size());
            if (change == Change::Close)
                boxes.expectBox(NotSaved, Answer::Cancel);
            else if (change != Change::SameRow)
                boxes.expectBox(SaveError, Answer::Ok);
            if (change == Change::SameRow) {
                grid.setFocus(Qt::MouseFocusReason);
                grid.setCol(column);
                QTest::keyClick(grid.cellEditor() ? grid.cellEditor() : static_cast<QWidget*>(&grid), Qt::Key_Down);
            } else {
                window.change(d, change);
            }
            settle();
            told += titled(boxes, SaveError, before) + titled(boxes, NotSaved, before);
            report(window, nameOf(change), check(window, change, d, grid, column, typed, boxes, before), faults);
            if (!d.isVisible())
                return;
        }
        const int lines = int(logLines().size()) - logged;
        report(window, "logged", lines == told ? QStringList() : QStringList{QStringLiteral("%1 log lines for %2 boxes").arg(lines).arg(told)},
               faults);
        letGo();
        // Once the read ends, leaving the row stores the text into it.
        grid.setFocus(Qt::MouseFocusReason);
        if (grid.cellEditor())
            QTest::keyClick(grid.cellEditor(), Qt::Key_Down);
        grid.dataSource()->writePendingEdits();
        settle();
        d.reject();
        settle();
    }

    // After a change: one box says why it was held back (none for the same row, the close's
    // question for OK), nothing else opened, the window, the row and the text as they were, and
    // the boxes read what the grid shows.
    static QStringList check(const SetupWindow& window, Change change, QDialog& d, platform::DataGrid& grid, int column,
                             const QString& typed, const tests::Responder& boxes, int before)
    {
        QStringList found;
        const QString wanted = change == Change::SameRow ? QString() : change == Change::Close ? NotSaved : SaveError;
        QStringList titles;
        for (int i = before; i < boxes.records().size(); ++i)
            titles << boxes.records()[i].title;
        if (titles != (wanted.isEmpty() ? QStringList() : QStringList{wanted}))
            found << QStringLiteral("shown [%1]").arg(titles.join(QStringLiteral(", ")));
        if (!d.isVisible())
            found << QStringLiteral("the window closed");
        const platform::Recordset& rows = grid.dataSource()->recordset();
        if (!rows.hasCurrent() || rows.field(QString::fromLatin1(window.keyField)) != window.key)
            found << QStringLiteral("the grid left its own row");
        else if (grid.column(column).text() != typed)
            found << QStringLiteral("the cell shows %1").arg(grid.column(column).text());
        if (!window.listShowsGrid(d))
            found << QStringLiteral("the boxes read other rows than the grid shows");
        return found;
    }
};

TEST_F(SetupKeptTextTable, ATextRefusedInASetupWindowStaysOnItsRowToldOnceAndIsStoredOnceTheFileIsFree)
{
    start();
    int typed = 700;
    QStringList failures;
    for (const SetupWindow& window : windows())
        failures << run(window, QString::number(++typed));
    EXPECT_EQ(failures, QStringList());
}

} // namespace
} // namespace shelltest::setupkept
