/*
 * Runs the grid row commands (copy, paste, sort, delete) against real grids bound to a copy of the
 * main database, and checks the outcome in the tables, the clipboard, the error log and the
 * message boxes. The fixture opens the database, loads the nutrient selection and seeds two
 * profiles, two foods and four meals; the tests then build a window, select rows and call a
 * command. Copied rows travel from copy to paste through the shared state behind
 * rowCommandState(), so a copy must come before a paste and the state is reset around each test.
 * Record ids, row positions and row counts in the expectations follow from the seeded rows.
 */
#include <gtest/gtest.h>

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "journal/NutrientCatalogue.h"
#include "journal/NutrientLoaders.h"
#include "journal/NutrientModel.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/GridGeometry.h"
#include "shell/CopiedRows.h"
#include "shell/GridRowCommands.h"
#include "shell/PasteRows.h"
#include "shell/RowCommandState.h"
#include "shell/frmSetupLinks.h"
#include "support/MainDbCopy.h"
#include "support/Responder.h"
#include "support/TempFolders.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

using core::MainDB;
using shell::rowCommandState;

namespace {

// The two ids are adjacent because the food search test lists MealID >= Apple in id order and
// expects Bread at row 1.
constexpr int Apple = 900001;
constexpr int Bread = 900002;

// A window in the manner of the journal, the quick journal or the planner: a meals binding and
// grid, the day box, the view choice and the Delete button, all by their program names.
struct JournalWindow {
    // The click handler captures this, so a JournalWindow must stay at the address where it was
    // built; the tests keep each one as a named local. The child widgets and the data source
    // belong to window and are deleted with it.
    explicit JournalWindow(const QString& name, bool planned)
    {
        window.setObjectName(name);
        auto* layout = new QVBoxLayout(&window);
        datMeals = new platform::DataSource(MainDB(), &window);
        datMeals->setObjectName("datMeals");
        // Profile 1 is bound here whatever CurrentPersonID says, so a paste for another profile
        // does not show up in this grid. With planned false the seeded data gives row 0 =
        // 2026-03-03 (RecordID 3), row 1 = 2026-03-02 (RecordID 2) and row 2 = 2026-03-01
        // (RecordID 1), the positions the tests select by.
        datMeals->setRecordSource("SELECT meals.* FROM meals WHERE meals.PersonID = ? AND meals.IsPlanned = ? "
                                  "ORDER BY meals.ThisDate DESC, meals.MealTypeID ASC, meals.RecordID ASC;",
                                  {1, planned});
        grdMeals = new platform::DataGrid(&window);
        grdMeals->setObjectName("grdMeals");
        using platform::GridColumnProps;
        grdMeals->columns().add(GridColumnProps::make("ThisDate", "Date", "ThisDate", 1100));
        grdMeals->columns().add(GridColumnProps::make("MealTypeID", "Meal", "MealTypeID", 1000));
        grdMeals->columns().add(GridColumnProps::make("Meal", "Food", "MealID", 1500));
        grdMeals->columns().add(GridColumnProps::make("Amount", "Srv", "Amount", 700));
        const journal::NutrientModel& model = journal::nutrientModel();
        // Slots count from 1. The ten slots and the four columns above make the 14 visible columns
        // that the external copy test counts.
        for (int slot = 1; slot <= journal::SelectedNutrientSlots; ++slot) {
            const journal::NutrientColumn* nutrient = journal::nutrientColumn(model.SelectedNutrients[slot].NutrientID);
            // A slot without a known nutrient still gets its column, with an empty field name, so
            // the number of columns does not depend on the selection.
            grdMeals->columns().add(GridColumnProps::make(QString("Nut%1").arg(slot), QString("N%1").arg(slot),
                                                          nutrient ? QString(nutrient->fieldName) : QString(), 800));
        }
        // Hidden but present: the paste tests read the id of the current row through this column,
        // while the external copy must leave it out.
        grdMeals->columns().add(GridColumnProps::make("RecordID", "RecordID", "RecordID", 600)).setVisible(false);
        grdMeals->setDataSource(datMeals);
        txtDate = new QLineEdit(&window);
        txtDate->setObjectName("txtDate");
        optViewAll = new QRadioButton("All", &window);
        optViewAll->setObjectName("optViewAll");
        optViewSingle = new QRadioButton("Single", &window);
        optViewSingle->setObjectName("optViewSingle");
        // Radio buttons with the same parent exclude each other, so a test that checks
        // optViewSingle also clears this one. Without that step a paste works in the all dates
        // view.
        optViewAll->setChecked(true);
        cmdDeleteMeal = new QPushButton("Delete", &window);
        cmdDeleteMeal->setObjectName("cmdDeleteMeal");
        // Counts real clicks only. A disabled button emits none, which the delete test uses.
        QObject::connect(cmdDeleteMeal, &QPushButton::clicked, [this] { ++deletePresses; });
        // The element type is spelled out because the pointers have different types and a bare
        // braced list could not be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{grdMeals, txtDate, optViewAll, optViewSingle, cmdDeleteMeal})
            layout->addWidget(w);
        window.resize(1000, 400);
        window.show();
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function in a way a
        // constructor does not allow. After a failed refresh the test therefore goes on, with the
        // database error in its output.
        EXPECT_TRUE(datMeals->refresh()) << datMeals->lastError().text().toStdString();
    }

    // Rows are zero-based display positions. They are added to whatever is already selected, and
    // their order matters: the copy commands keep the order of selection, not that of the grid.
    void select(std::initializer_list<int> rows)
    {
        for (int row : rows)
            grdMeals->selBookmarks().add(grdMeals->rowBookmark(row));
    }

    QWidget window;
    platform::DataSource* datMeals;
    platform::DataGrid* grdMeals;
    QLineEdit* txtDate;
    QRadioButton* optViewAll;
    QRadioButton* optViewSingle;
    QPushButton* cmdDeleteMeal;
    int deletePresses = 0;
};

// GoogleTest builds a new fixture object for each test, so each one starts from its own seeded
// database. A fatal failure in SetUp skips the test body, but TearDown still runs.
class RowCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openMainDbCopy());
        // The log is pointed at the same file that errorLog() reads back.
        core::mainState().ErrorLogPath = core::errorLogFile();
        // The nutrient model has to be filled before a JournalWindow is built, because its
        // constructor turns SelectedNutrients into grid columns.
        ASSERT_TRUE(journal::LoadNutrientList());
        ASSERT_TRUE(journal::FillSelectedNutrientsArray());
        shell::resetRowCommandState();
        // OR IGNORE lets the seeding pass when a profile with one of these ids already exists.
        ASSERT_TRUE(MainDB().execute("INSERT OR IGNORE INTO people (PersonID, PersonName) VALUES (1, 'A'), (2, 'B')"));
        core::mainState().CurrentPersonID = "1";
        ASSERT_TRUE(MainDB().execute("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, RecordTypeID) VALUES "
                                     "(?, 'Apple', 9, 1), (?, 'Bread', 18, 1)",
                                     {Apple, Bread}));
        // Calories is the first displayed nutrient of the shipped selection.
        ASSERT_TRUE(MainDB().execute(
            "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) VALUES "
            "(1, 1, '2026-03-01', 1, ?, 1, 52, 0), (1, 2, '2026-03-02', 3, ?, 2, 160, 0),"
            "(1, 3, '2026-03-03', 4, ?, 1.5, 78, 0), (1, 7, '2026-04-01', 1, ?, 1, 80, 1)",
            {Apple, Bread, Apple, Bread}));
    }
    // The copied rows live outside the fixture, so they would otherwise carry over into the next
    // test in the same process.
    void TearDown() override { shell::resetRowCommandState(); }

    // Slot 1 must hold a known nutrient, as the looked-up column is dereferenced without a null
    // check.
    static QString firstNutrientField()
    {
        return journal::nutrientColumn(journal::nutrientModel().SelectedNutrients[1].NutrientID)->fieldName;
    }
    // A log file that cannot be opened, for example because nothing has been logged yet, reads as
    // an empty string, so comparing with "" works as a check for no log lines.
    static QString errorLog()
    {
        QFile file(core::errorLogFile());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // As a member it exists before SetUp opens the database and outlives TearDown.
    testsupport::TempFolders folders;
};

TEST_F(RowCommandsTest, NormalCopyKeepsTheSelectedRowsAndOneEmptyRecord)
{
    ASSERT_EQ(firstNutrientField(), "Calories");
    JournalWindow diary("frmDiary", false);
    ASSERT_EQ(diary.grdMeals->rows(), 3);
    diary.select({2, 0}); // 2026-03-01 first, then 2026-03-03
    shell::CopyGridRows(diary.grdMeals, "frmDiary", shell::NormalCopy);

    // A reference, not a copy: after the second CopyGridRows below, the same name shows the
    // replaced buffer. Two selected rows plus the empty record give size 3, and no selection gives
    // size 1.
    const auto& rows = rowCommandState().CopiedRows;
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].GridName, "grdMeals");
    EXPECT_EQ(rows[0].ThisDate, QDate(2026, 3, 1));
    EXPECT_EQ(rows[0].Number1, 1);
    EXPECT_EQ(rows[0].Number2, Apple) << "the food id comes from the cell's value";
    EXPECT_DOUBLE_EQ(rows[0].Value[1], 52);
    EXPECT_DOUBLE_EQ(rows[0].Amount, 1);
    EXPECT_EQ(rows[1].ThisDate, QDate(2026, 3, 3));
    EXPECT_DOUBLE_EQ(rows[1].Amount, 1.5);
    EXPECT_EQ(rows[2].GridName, "") << "the spare record";

    diary.grdMeals->selBookmarks().removeAll();
    shell::CopyGridRows(diary.grdMeals, "frmDiary", shell::NormalCopy);
    ASSERT_EQ(rows.size(), 1) << "a copy of no rows replaces the buffer too";
    EXPECT_EQ(rows[0].GridName, "");
}

TEST_F(RowCommandsTest, FoodSearchRowsAreKeptAsFoodsListRows)
{
    QWidget window;
    // The source is declared before the grid so that it is destroyed after it. The grid in turn
    // goes before its parent window, which would otherwise try to delete an object on the stack.
    platform::DataSource source(MainDB());
    source.setRecordSource("SELECT * FROM meals_list WHERE MealID >= ? ORDER BY MealID;", {Apple});
    platform::DataGrid grid(&window);
    grid.setObjectName("grdMealsSearch");
    grid.columns().add(platform::GridColumnProps::make("MealDesc", "Food", "MealDesc"));
    grid.columns().add(platform::GridColumnProps::make("MealGroupID", "Group", "MealGroupID"));
    grid.setDataSource(&source);
    ASSERT_TRUE(source.refresh());
    // Row 1 is Bread, since Apple has the lowest id the query admits.
    grid.selBookmarks().add(grid.rowBookmark(1));
    shell::CopyGridRows(&grid, "frmSetup", shell::NormalCopy);
    const auto& rows = rowCommandState().CopiedRows;
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].GridName, "grdMealsList");
    EXPECT_EQ(rows[0].Text1, "Bread");
    EXPECT_EQ(rows[0].Number2, 18);
    EXPECT_EQ(rows[0].ThisDate, shell::CopiedGridRow::ZeroDate) << "fields the kind does not fill stay empty";
}

TEST_F(RowCommandsTest, ExternalCopyWritesDescriptionsInTheJournalOnly)
{
    JournalWindow diary("frmDiary", false);
    // Selects 2026-03-01 (Apple) and then 2026-03-02 (Bread), so the clipboard lines must come in
    // that order.
    diary.select({2, 1});
    // Taken before the copy, to show that the buffer was empty beforehand; the check after the
    // copy then proves that an external copy does not fill it.
    const QString before = rowCommandState().CopiedRows.isEmpty() ? "none" : "some";
    shell::CopyGridRows(diary.grdMeals, "frmDiary", shell::ExternalCopy);
    const QString text = QGuiApplication::clipboard()->text();
    const QStringList lines = text.split("\r\n");
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    EXPECT_EQ(lines[2], "") << "every line ends with CR LF";
    const QStringList first = lines[0].split('\t');
    // Splitting 14 cells that each end in a tab gives 15 pieces, the last one empty.
    ASSERT_EQ(first.size(), 15) << "14 visible columns, each followed by a tab; RecordID is hidden";
    EXPECT_EQ(first[1], "Breakfast");
    EXPECT_EQ(first[2], "Apple");
    EXPECT_EQ(first[3], diary.grdMeals->column("Amount").cellText(diary.grdMeals->rowBookmark(2)));
    EXPECT_EQ(first[14], "");
    EXPECT_EQ(lines[1].split('\t')[2], "Bread");
    EXPECT_EQ(before, "none");
    EXPECT_TRUE(rowCommandState().CopiedRows.isEmpty()) << "the buffer stays as it was";

    // Same grid and same selection, but another form name: the name passed in decides whether the
    // food id is replaced by its description, not the window the grid sits in.
    EXPECT_EQ(shell::externalRowsText(*diary.grdMeals, "frmSetup").split("\r\n")[0].split('\t')[2],
              QString::number(Apple)) << "outside the journal windows the cells go as shown";
}

TEST_F(RowCommandsTest, ExternalCopyDropsOnlyTheOuterSpacesAndNoRowsGiveNothing)
{
    // Inserted before the form is built, and expected to come up as its row 0.
    ASSERT_TRUE(MainDB().execute("INSERT INTO links VALUES (50, '  padded', 'https://p.org', 0)"));
    shell::frmSetupLinks setup;
    platform::DataGrid* grid = setup.grdLinksEdit;
    grid->column("Rank").setVisible(false);
    // Without a selection the text is empty, not a lone line end.
    EXPECT_EQ(shell::externalRowsText(*grid, "frmSetup"), "");
    grid->selBookmarks().add(grid->rowBookmark(0));
    // The leading spaces of the line go, but the tab after the last cell stays, so trimming must
    // not treat tabs as spaces. The hidden Rank adds no cell.
    EXPECT_EQ(shell::externalRowsText(*grid, "frmSetup"), "padded\thttps://p.org\t\r\n");
}

TEST_F(RowCommandsTest, PasteIntoThePlannersSingleDayMakesPlannedRowsWithNewIds)
{
    JournalWindow diary("frmDiary", false);
    diary.select({0, 1, 2});
    shell::CopyGridRows(diary.grdMeals, "frmDiary", shell::NormalCopy);

    JournalWindow planner("frmPlanner", true);
    planner.optViewSingle->setChecked(true);
    // The single day replaces the days of the copied rows, so three rows from three different days
    // all land on 2026-05-05.
    planner.txtDate->setText("5/5/2026");
    shell::PasteGridRow(&planner.window, "datMeals");

    EXPECT_EQ(MainDB().scalar("SELECT count(*) FROM meals WHERE PersonID = 1 AND IsPlanned = 1 AND ThisDate = '2026-05-05' "
                              "AND RecordID IN (8, 9, 10)").toInt(), 3);
    // Ids are handed out in copy order: 8 is the apple with 78 calories, 9 the bread with 160 and
    // 10 the apple with 52. The inner ORDER BY fixes the order in which the values are joined.
    EXPECT_EQ(MainDB().scalar("SELECT group_concat(MealID || ':' || Calories, ',') FROM "
                              "(SELECT * FROM meals WHERE PersonID = 1 AND RecordID >= 8 ORDER BY RecordID)").toString(),
              QString("%1:78.0,%2:160.0,%1:52.0").arg(Apple).arg(Bread));
    EXPECT_EQ(planner.grdMeals->column("RecordID").value().toInt(), 10) << "the last pasted row is current";
    EXPECT_EQ(planner.grdMeals->col(), 1);
    // Redraw must be on when the paste returns; the failed paste below checks the same for the
    // error path.
    EXPECT_TRUE(planner.grdMeals->redraw());
}

TEST_F(RowCommandsTest, PasteIntoAllDatesKeepsTheRowsDaysAndTakesTheCurrentProfile)
{
    JournalWindow diary("frmDiary", false);
    diary.select({2});
    shell::CopyGridRows(diary.grdMeals, "frmDiary", shell::NormalCopy);
    // Changed after the copy, so the pasted row can take profile 2 only from the state at paste
    // time. That profile has no meals yet, hence RecordID 1, which shows that ids are numbered per
    // profile.
    core::mainState().CurrentPersonID = "2";
    JournalWindow other("frmDiary", false);
    shell::PasteGridRow(&other.window, "datMeals");
    EXPECT_EQ(MainDB().scalar("SELECT ThisDate || '|' || RecordID || '|' || IsPlanned FROM meals WHERE PersonID = 2")
                  .toString(),
              "2026-03-01|1|0");
}

TEST_F(RowCommandsTest, PastedLinkKeepsItsRankAndGetsANewId)
{
    shell::frmSetupLinks setup;
    setup.show();
    platform::DataGrid* grid = setup.grdLinksEdit;
    grid->selBookmarks().add(grid->rowBookmark(2));
    shell::CopyGridRows(grid, "frmSetup", shell::NormalCopy);
    shell::PasteGridRow(&setup, "datLinks");
    // Row 2 holds LinkID 3, and the copy gets 11, one past the ten links already there. Comparing
    // with the stored original avoids fixing its text in the test.
    EXPECT_EQ(MainDB().scalar("SELECT Description || '|' || Rank FROM links WHERE LinkID = 11").toString(),
              MainDB().scalar("SELECT Description || '|' || Rank FROM links WHERE LinkID = 3").toString());
    EXPECT_EQ(grid->column("LinkID").value().toInt(), 11);
    EXPECT_EQ(grid->col(), 2);
}

TEST_F(RowCommandsTest, AFailedPasteStopsWithALogLineAndSaysWhy)
{
    JournalWindow diary("frmDiary", false);
    diary.select({0});
    shell::CopyGridRows(diary.grdMeals, "frmDiary", shell::NormalCopy);
    JournalWindow planner("frmPlanner", true);
    planner.optViewSingle->setChecked(true);
    planner.txtDate->setText("not a day");
    // The expected box is registered before the paste that raises it.
    tests::Responder responder;
    responder.expectBox("Unable to Paste Data", platform::Answer::Ok);
    shell::PasteGridRow(&planner.window, "datMeals");
    // The four seeded meals, three in the journal and one planned: the paste added nothing.
    EXPECT_EQ(MainDB().scalar("SELECT count(*) FROM meals WHERE PersonID = 1").toInt(), 4);
    EXPECT_TRUE(errorLog().contains("basMain, PasteGridRow, \"not a day\" is not a date.")) << errorLog().toStdString();
    ASSERT_EQ(responder.records().size(), 1);
    EXPECT_EQ(responder.records()[0].text, "The copied rows could not be pasted.  \"not a day\" is not a date.");
    EXPECT_EQ(responder.records()[0].icon, platform::Icon::Critical);
    EXPECT_TRUE(planner.grdMeals->redraw());
}

// A row the data file refuses is named in the box by its day and name, with why; nothing is pasted.
TEST_F(RowCommandsTest, ARefusedPasteNamesTheRowAndWhy)
{
    JournalWindow diary("frmDiary", false);
    // Bread is first in the buffer and Apple second, and the cases below depend on that order to
    // tell which row is named.
    diary.select({1, 2}); // the bread of 3/2/2026 and the apple of 3/1/2026, by date descending
    shell::CopyGridRows(diary.grdMeals, "frmDiary", shell::NormalCopy);
    const struct {
        const char* name;
        const char* setUp;
        const char* shown;
        const char* cleanUp;
    } cases[] = {
        {"refused by the file", "CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.meals BEGIN SELECT RAISE(ABORT, 'no'); END",
         "The copied rows could not be pasted.  The row of 3/2/2026, \"Bread\" was not accepted: the data file does "
         "not accept one of the values.  Nothing was saved.",
         "DROP TRIGGER temp.refuse"},
        // The food of a copied row deleted meanwhile (its own journal rows go with it)
        {"food gone", "DELETE FROM meals_list WHERE MealID = 900001",
         "The copied rows could not be pasted.  The row of 3/1/2026, \"Apple\" was not accepted: its food is no "
         "longer in the food list.  Nothing was saved.",
         nullptr},
        // The profile pasted into deleted meanwhile: its food is there, its profile is what is gone
        {"profile gone", "DELETE FROM people WHERE PersonID = 1",
         "The copied rows could not be pasted.  The row of 3/2/2026, \"Bread\" was not accepted: it belongs to a "
         "profile that is no longer there.  Nothing was saved.",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MainDB().execute(QString::fromUtf8(c.setUp)));
        // Counted after the set-up statement, because deleting a food or a profile may remove
        // meals by itself.
        const int before = MainDB().scalar("SELECT count(*) FROM meals").toInt();
        tests::Responder responder;
        responder.expectBox("Unable to Paste Data", platform::Answer::Ok);
        // Pasting into the journal's all dates view keeps the copied days, which is why the
        // messages name 3/2/2026 and 3/1/2026.
        shell::PasteGridRow(&diary.window, "datMeals");
        EXPECT_EQ(MainDB().scalar("SELECT count(*) FROM meals").toInt(), before) << "nothing pasted";
        ASSERT_EQ(responder.records().size(), 1);
        EXPECT_EQ(responder.records()[0].text, QString::fromUtf8(c.shown)) << qPrintable(responder.records()[0].text);
        if (c.cleanUp) {
            ASSERT_TRUE(MainDB().execute(QString::fromUtf8(c.cleanUp)));
        }
    }
}

// A meal row copied in the journal and pasted into the planner, then back, keeps every nutrient
// and its glycaemic index, not only the ten the grid shows; a missing value stays missing.
TEST_F(RowCommandsTest, PasteCarriesEveryNutrientByItsFieldBothWays)
{
    QStringList sets;
    for (int id = 1; id <= journal::NutrientCount; ++id) {
        const QString field = journal::nutrientColumn(id)->fieldName;
        // Each nutrient gets a value of its own, so two swapped fields would show. An eighth is
        // exact in binary floating point, so values such as 6.125 for id 6 survive the round trip
        // unchanged.
        sets << QString("%1 = %2").arg(field).arg(field == "NetCarbs" ? id : id + 0.125); // a whole-number column
    }
    // These come last on purpose: when an UPDATE names a column twice, SQLite uses the rightmost
    // assignment, so the NULL wins over any number the loop gave TransFat.
    sets << "GIValue = 55" << "TransFat = NULL";
    ASSERT_TRUE(MainDB().execute("UPDATE meals SET " + sets.join(", ") + " WHERE PersonID = 1 AND RecordID = 1"));
    // Builds one line of field=value pairs for a meal of profile 1. SQL quote() writes a missing
    // value as the word NULL, so it cannot be mistaken for zero or an empty text.
    auto nutrients = [](int recordId) {
        QStringList fields{"GIValue"};
        for (int id = 1; id <= journal::NutrientCount; ++id)
            fields << journal::nutrientColumn(id)->fieldName;
        QStringList values;
        for (const QString& field : fields)
            values << field + "=" + MainDB()
                                        .scalar(QString("SELECT quote(%1) FROM meals WHERE PersonID = 1 AND RecordID = ?")
                                                    .arg(field),
                                                {recordId})
                                        .toString();
        return values.join(' ').toStdString();
    };
    const std::string original = nutrients(1);
    // Makes sure the UPDATE took effect; otherwise the comparisons below could match on untouched
    // values.
    ASSERT_NE(original.find("Calcium=6.125"), std::string::npos) << original;

    JournalWindow diary("frmDiary", false);
    diary.select({2}); // RecordID 1, the oldest day
    shell::CopyGridRows(diary.grdMeals, "frmDiary", shell::NormalCopy);
    JournalWindow planner("frmPlanner", true);
    planner.optViewSingle->setChecked(true);
    planner.txtDate->setText("5/5/2026");
    shell::PasteGridRow(&planner.window, "datMeals");
    EXPECT_EQ(nutrients(8), original);

    // The pasted row is the current one after the paste, so its bookmark selects the planner's row
    // 8 for the way back, where it becomes row 9.
    planner.grdMeals->selBookmarks().add(planner.grdMeals->bookmark());
    shell::CopyGridRows(planner.grdMeals, "frmPlanner", shell::NormalCopy);
    shell::PasteGridRow(&diary.window, "datMeals");
    EXPECT_EQ(nutrients(9), original);
}

TEST_F(RowCommandsTest, SortRewritesTheOrderAndKeepsTheBoundValues)
{
    JournalWindow diary("frmDiary", false);
    // Direction 2 sorts descending and 1 ascending, as the expected ORDER BY endings show.
    shell::SortGridData(diary.grdMeals, "Calories", 2);
    EXPECT_TRUE(diary.datMeals->recordSource().endsWith("ORDER BY \"meals\".\"Calories\" DESC;"))
        << diary.datMeals->recordSource().toStdString();
    // The profile and the planned flag must stay bound to their placeholders, since only the ORDER
    // BY part is rewritten.
    EXPECT_EQ(diary.datMeals->recordSourceParams().positional().size(), 2);
    QList<int> calories;
    for (int row = 0; row < diary.grdMeals->rows(); ++row)
        calories << diary.grdMeals->column("Nut1").cellValue(diary.grdMeals->rowBookmark(row)).toInt();
    // The planned meal with 80 calories is absent, which confirms that the filter still applies
    // after the sort.
    EXPECT_EQ(calories, (QList<int>{160, 78, 52}));

    // The mixed case "Order By" checks that the old clause is found whatever its spelling. This
    // query has no planned filter, so all four seeded meals of profile 1 are listed.
    diary.datMeals->setRecordSource("SELECT meals.* FROM meals WHERE meals.PersonID = ? Order By meals.RecordID;", {1});
    diary.datMeals->refresh();
    shell::SortGridData(diary.grdMeals, "Amount", 1);
    EXPECT_TRUE(diary.datMeals->recordSource().endsWith("\"meals\".\"Amount\" ASC;"));
    EXPECT_EQ(diary.grdMeals->rows(), 4);
}

TEST_F(RowCommandsTest, SortActsOnlyOnTheSortableGridsAndLogsFailures)
{
    JournalWindow diary("frmDiary", false);
    // Sorting depends on the grid's object name, so renaming the same grid is enough to test both
    // sides.
    diary.grdMeals->setObjectName("grdMealsList");
    const QString source = diary.datMeals->recordSource();
    shell::SortGridData(diary.grdMeals, "Calories", 1);
    EXPECT_EQ(diary.datMeals->recordSource(), source) << "the food lists are not sorted";
    EXPECT_EQ(errorLog(), "");

    diary.grdMeals->setObjectName("grdMeals");
    // The grid has no column bound to GIValue. The failed sort must leave the record source as it
    // was and write a log line.
    shell::SortGridData(diary.grdMeals, "GIValue", 1);
    EXPECT_EQ(diary.datMeals->recordSource(), source);
    EXPECT_TRUE(errorLog().contains("basMain, SortGridData, ")) << errorLog().toStdString();
}

TEST_F(RowCommandsTest, DeletePressesTheOwningWindowsButton)
{
    JournalWindow quick("frmQuickDiary", false);
    shell::DeleteGridRows(quick.grdMeals, "frmData");
    EXPECT_EQ(quick.deletePresses, 1) << "on the calendar the quick journal's grids are the active ones";
    // Neither call may press the button: one names a form without this grid, the other a journal
    // window that is not the one holding it. The count therefore stays at 1.
    shell::DeleteGridRows(quick.grdMeals, "frmGraphs");
    shell::DeleteGridRows(quick.grdMeals, "frmDiary");
    EXPECT_EQ(quick.deletePresses, 1);

    JournalWindow exercises("frmSetupExercises", false);
    // The window is reused for the exercise list by renaming. The click handler is tied to the
    // button object, not its name, so deletePresses goes on counting.
    exercises.grdMeals->setObjectName("grdActivitiesList");
    exercises.cmdDeleteMeal->setObjectName("cmdDeleteActivity");
    // With the button disabled the command explains itself in a box instead of clicking. The final
    // count of 1 includes only the press made after enabling it again.
    exercises.cmdDeleteMeal->setEnabled(false);
    {
        tests::Responder responder;
        responder.expectBox("Unable to Delete Exercise", platform::Answer::Ok);
        shell::DeleteGridRows(exercises.grdMeals, "frmSetup");
        EXPECT_EQ(responder.records()[0].text, "The Pre-Loaded exercises cannot be deleted.");
    }
    exercises.cmdDeleteMeal->setEnabled(true);
    shell::DeleteGridRows(exercises.grdMeals, "frmSetup");
    EXPECT_EQ(exercises.deletePresses, 1);
}

TEST_F(RowCommandsTest, DeleteRowsOnTheLinksSetupRunsItsDelete)
{
    // No Responder is set up in this test, so the delete has to run without asking for
    // confirmation.
    core::options().ConfirmDeletes = false;
    shell::frmSetupLinks setup;
    setup.grdLinksEdit->selBookmarks().add(setup.grdLinksEdit->rowBookmark(0));
    shell::DeleteGridRows(setup.grdLinksEdit, "frmSetup");
    // One of the ten links is gone, which shows that the form's own delete ran on the selected
    // row.
    EXPECT_EQ(MainDB().scalar("SELECT count(*) FROM links").toInt(), 9);
}

} // namespace
