#include "ShellFixture.h"

#include "app/ProgramHooks.h"
#include "calendar/frmData.h"
#include "catalogue/frmSetupFoods.h"
#include "core/DataChanges.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "journal/JournalColumns.h"
#include "journal/JournalWindow.h"
#include "journal/frmQuickDiary.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/GridGeometry.h"
#include "platform/Recordset.h"
#include "platform/SettingsKeys.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/frmMDI.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <ostream>

// The user's place in a journal window's meals grid at the grid's own doors: a row deleted by each
// door leaves the user on the row after it, as far down the view; an order the user chose stays
// through every change the window follows.
// A namespace of its own: the unity build puts the follow table's names beside these.
namespace shelltest::placedoors {

using platform::Answer;
namespace keys = platform::keys;

constexpr int Ann = 3;
constexpr int Eaten = 200;
constexpr int Planned = 60;

enum class Window { JournalDay, JournalAllDates, Planner, QuickJournal };
enum class Door { Button, Key, PopUp, EditMenu };

const char* nameOf(Window window)
{
    switch (window) {
    case Window::JournalDay: return "JournalDay";
    case Window::JournalAllDates: return "JournalAllDates";
    case Window::Planner: return "Planner";
    case Window::QuickJournal: return "QuickJournal";
    }
    return "";
}

const char* nameOf(Door door)
{
    switch (door) {
    case Door::Button: return "Button";
    case Door::Key: return "Key";
    case Door::PopUp: return "PopUp";
    case Door::EditMenu: return "EditMenu";
    }
    return "";
}

// Ann eats Food1 to Food200 on the day (record i, 50 + i kcal) and plans sixty more: more rows
// than a grid shows at once.
QStringList hundredsOfRows()
{
    return {
        "INSERT INTO people (PersonID, PersonName, GenderID, BirthDate, HeightFeet, HeightInches, Goal, GoalMethodID, "
        "GoalMethodLbsWeek, NutTargetID) VALUES (3, 'Ann', 2, '1980-04-12', 5, 7, 150, 1, 1, 22)",
        "CREATE TEMP TABLE chosen AS SELECT * FROM selected_nutrients WHERE PersonID = -2",
        "UPDATE chosen SET PersonID = 3",
        "INSERT INTO selected_nutrients SELECT * FROM chosen",
        "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (3, '2024-03-01', 200, 0)",
        "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) VALUES "
        "(90002, 'Yfood', 3, '1 cup', 50, 2)",
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) "
                       "SELECT 3, i, '2024-03-15', 1, 90002, 1, 50 + i, 0 FROM n UNION ALL "
                       "SELECT 3, 1000 + i, '2024-03-15', 1, 90002, 1, 50 + i, 1 FROM n WHERE i <= %2")
            .arg(Eaten)
            .arg(Planned),
    };
}

class PlaceDoors : public ShellFixture {
protected:
    shell::frmMDI* mdi = nullptr;

    void start()
    {
        changeDataFile(hundredsOfRows());
        store(keys::PersonID, QString::number(Ann));
        store(keys::OpenToday, "-1");
        store(keys::ConfirmDeletes, "-1");
        installProgramHooks();
        mdi = runMain();
        settle();
    }

    static QWidget* working() { return shell::shellState().CurrentForm; }
    static journal::frmQuickDiary* quickJournal()
    {
        auto* quick = qobject_cast<journal::frmQuickDiary*>(shell::shellState().frmQuickDiary.data());
        return quick && core::mainState().QuickDiaryOpen ? quick : nullptr;
    }

    void showWorking(const char* name)
    {
        shell::ShowForm(QString::fromLatin1(name));
        settle();
    }

    journal::JournalWindow* open(Window window)
    {
        core::options().LastDiaryView = int(window == Window::JournalAllDates ? journal::JournalView::AllDates
                                                                                : journal::JournalView::SingleDate);
        core::options().LastPlannerView = int(journal::JournalView::SingleDate);
        switch (window) {
        case Window::JournalDay:
        case Window::JournalAllDates: showWorking("frmDiary"); break;
        case Window::Planner: showWorking("frmPlanner"); break;
        case Window::QuickJournal: {
            showWorking("frmData");
            auto* calendar = qobject_cast<calendar::frmData*>(working());
            if (!calendar)
                return nullptr;
            QTest::mouseClick(calendar->cmdDiary, Qt::LeftButton);
            settle();
            journal::frmQuickDiary* quick = quickJournal();
            if (!quick)
                return nullptr;
            // tall enough for its grid to show more than a few rows
            quick->resize(quick->width(), 900);
            settle();
            QApplication::setActiveWindow(quick);
            return quick;
        }
        }
        QApplication::setActiveWindow(mdi);
        return dynamic_cast<journal::JournalWindow*>(working());
    }

    static int column(platform::DataGrid& grid, const QString& field)
    {
        for (int c = 0; c < grid.columns().count(); ++c) {
            if (grid.column(c).isVisible() && grid.column(c).dataField() == field)
                return c;
        }
        ADD_FAILURE() << "the grid shows no " << field.toStdString();
        return journal::mealcol::Nut1;
    }

    static QPoint cellPoint(platform::DataGrid& grid, int row, int col)
    {
        return platform::GridGeometry(grid).cellRect(row - grid.topRow(), col).center();
    }

    // A click on the row's calories, as the user makes it current.
    static void clickCalories(platform::DataGrid& grid, int row)
    {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellPoint(grid, row, column(grid, QStringLiteral("Calories"))));
    }

    // The right button on the row's calories, then an item of the pop-up menu it opened.
    void popUp(platform::DataGrid& grid, int row, QAction* item)
    {
        QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, cellPoint(grid, row, column(grid, QStringLiteral("Calories"))));
        ASSERT_TRUE(mdi->mnuPM1->isVisible()) << "no pop-up menu";
        ASSERT_TRUE(item->isVisible() && item->isEnabled());
        item->trigger();
        mdi->mnuPM1->close();
        settle();
    }

    // The row selector pressed: the row is selected, and no cell is current.
    static void selectRow(platform::DataGrid& grid, int row)
    {
        const platform::GridGeometry geometry(grid);
        const int shown = row - grid.topRow();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          QPoint(geometry.selectorWidth() / 2, geometry.rowTop(shown) + geometry.rowHeight(shown) / 2));
        ASSERT_EQ(grid.selBookmarks().count(), 1) << "the row selector selected no row";
        ASSERT_EQ(grid.absolutePosition(), row);
    }

    // The user scrolls the row into the view with four rows above it and makes it current.
    static void standOn(platform::DataGrid& grid, int row)
    {
        ASSERT_GT(grid.visibleRows(), 6);
        grid.setTopRow(row - 4);
        clickCalories(grid, row);
        ASSERT_EQ(grid.absolutePosition(), row);
    }

    // The current row by its record and how far down the view it shows.
    static QStringList placeOf(journal::JournalWindow& w)
    {
        platform::DataGrid& grid = *w.grdMeals;
        return {QStringLiteral("record %1").arg(w.datMeals->recordset().field(QStringLiteral("RecordID")).toString()),
                QStringLiteral("%1 rows above it").arg(grid.absolutePosition() - grid.topRow())};
    }

    static QString recordAt(journal::JournalWindow& w, int row)
    {
        const platform::Recordset& rows = w.datMeals->recordset();
        return rows.valueAt(row, rows.fieldIndex(QStringLiteral("RecordID"))).toString();
    }

    // The records as the grid lists them.
    static QStringList records(journal::JournalWindow& w)
    {
        QStringList shown;
        for (int row = 0; row < w.grdMeals->rows(); ++row)
            shown << recordAt(w, row);
        return shown;
    }
};

// ---- a row deleted by each of the grid's doors ----

struct DeleteCase {
    Window window;
    Door door;
};

void PrintTo(const DeleteCase& c, std::ostream* out) { *out << nameOf(c.window) << " x " << nameOf(c.door); }

// The main window's Edit menu works on its own working window, not on the quick journal over it.
QList<DeleteCase> deleteCases()
{
    QList<DeleteCase> cases;
    for (Window window : {Window::JournalDay, Window::JournalAllDates, Window::Planner, Window::QuickJournal}) {
        for (Door door : {Door::Button, Door::Key, Door::PopUp, Door::EditMenu}) {
            if (!(window == Window::QuickJournal && door == Door::EditMenu))
                cases.append({window, door});
        }
    }
    return cases;
}

class DeletePlace : public PlaceDoors, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeletePlace, TheUserStandsOnTheNextRowAsFarDownTheView)
{
    const DeleteCase c = GetParam();
    start();
    ASSERT_NE(mdi, nullptr);
    journal::JournalWindow* w = open(c.window);
    ASSERT_NE(w, nullptr);
    platform::DataGrid& grid = *w->grdMeals;
    const int count = c.window == Window::Planner ? Planned : Eaten;
    ASSERT_EQ(grid.rows(), count);
    // Far down, the view short of the end, where a row gone would pull it up.
    const int row = count - grid.visibleRows() - 6;
    standOn(grid, row);
    const QString gone = recordAt(*w, row);
    const QStringList expected{QStringLiteral("record %1").arg(recordAt(*w, row + 1)), placeOf(*w).at(1)};

    // The page's Delete takes the current row; the other doors the rows selected by their selectors.
    if (c.door != Door::Button)
        selectRow(grid, row);
    responder.expectBox(QStringLiteral("Delete Rows"), Answer::Yes);
    switch (c.door) {
    case Door::Button: QTest::mouseClick(w->cmdDeleteMeal, Qt::LeftButton); break;
    case Door::Key: QTest::keyClick(&grid, Qt::Key_Delete); break;
    case Door::PopUp: popUp(grid, row, mdi->mnuPM1DeleteRow); break;
    case Door::EditMenu:
        ASSERT_TRUE(mdi->mnuEditDeleteRow->isEnabled()) << "the Edit menu offers no Delete Row(s) for the grid";
        mdi->mnuEditDeleteRow->trigger();
        break;
    }
    settle();

    EXPECT_TRUE(responder.records(tests::ModalRecord::Kind::MessageBox).size() == 1) << "the question was not asked";
    EXPECT_EQ(core::MainDB().scalar(QStringLiteral("SELECT count(*) FROM meals WHERE PersonID = ? AND RecordID = ?"),
                                    {Ann, gone}).toInt(), 0) << "the row is still in the file";
    EXPECT_EQ(grid.rows(), count - 1);
    EXPECT_FALSE(records(*w).contains(gone));
    EXPECT_EQ(placeOf(*w), expected) << "the user's place is lost";
}

std::string deleteCaseName(const ::testing::TestParamInfo<DeleteCase>& info)
{
    return std::string(nameOf(info.param.window)) + nameOf(info.param.door);
}

INSTANTIATE_TEST_SUITE_P(Doors, DeletePlace, ::testing::ValuesIn(deleteCases()), deleteCaseName);

// ---- the user's order through every change the window follows ----

// Food Setup closed by its OK, and each change another command announces.
enum class Change { FoodSetupOK, Catalogue, Targets, Nutrients, Options, Journal };

const char* nameOf(Change change)
{
    switch (change) {
    case Change::FoodSetupOK: return "FoodSetupOK";
    case Change::Catalogue: return "Catalogue";
    case Change::Targets: return "Targets";
    case Change::Nutrients: return "Nutrients";
    case Change::Options: return "Options";
    case Change::Journal: return "Journal";
    }
    return "";
}

struct SortCase {
    Window window;
    Change change;
};

void PrintTo(const SortCase& c, std::ostream* out) { *out << nameOf(c.window) << " x " << nameOf(c.change); }

QList<SortCase> sortCases()
{
    QList<SortCase> cases;
    for (Window window : {Window::JournalDay, Window::JournalAllDates, Window::Planner, Window::QuickJournal}) {
        for (Change change : {Change::FoodSetupOK, Change::Catalogue, Change::Targets, Change::Nutrients,
                              Change::Options, Change::Journal})
            cases.append({window, change});
    }
    return cases;
}

class SortPlace : public PlaceDoors, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortPlace, TheRowsStayInTheUsersOrderAndTheUserWhereTheyWere)
{
    const SortCase c = GetParam();
    start();
    ASSERT_NE(mdi, nullptr);
    journal::JournalWindow* w = open(c.window);
    ASSERT_NE(w, nullptr);
    platform::DataGrid& grid = *w->grdMeals;
    const QStringList stored = records(*w);
    // The pop-up's Sort Descending on the calories: the highest first.
    popUp(grid, 0, mdi->mnuPM1SortDesc);
    QStringList highestFirst = stored;
    std::reverse(highestFirst.begin(), highestFirst.end());
    ASSERT_EQ(records(*w), highestFirst);
    standOn(grid, grid.rows() - 6);
    const QStringList before = placeOf(*w);

    switch (c.change) {
    case Change::FoodSetupOK:
        responder.expectWindow<catalogue::frmSetupFoods>(
            [](catalogue::frmSetupFoods& setup) { QTest::mouseClick(setup.cmdOK, Qt::LeftButton); });
        mdi->mnuSettingsFoods->trigger();
        break;
    case Change::Catalogue: core::announceDataChange(core::DataChange::Catalogue); break;
    case Change::Targets: core::announceDataChange(core::DataChange::Targets); break;
    case Change::Nutrients: core::announceDataChange(core::DataChange::Nutrients); break;
    case Change::Options: core::announceDataChange(core::DataChange::Options); break;
    case Change::Journal: core::announceDataChange(core::DataChange::Journal); break;
    }
    settle();

    EXPECT_EQ(records(*w), highestFirst) << "the rows fell back to the stored order";
    EXPECT_EQ(placeOf(*w), before) << "the user's place is lost";
}

std::string sortCaseName(const ::testing::TestParamInfo<SortCase>& info)
{
    return std::string(nameOf(info.param.window)) + nameOf(info.param.change);
}

INSTANTIATE_TEST_SUITE_P(Changes, SortPlace, ::testing::ValuesIn(sortCases()), sortCaseName);

} // namespace shelltest::placedoors
