#include "GridFixture.h"

#include "platform/Recordset.h"

#include <QScrollBar>

#include <ostream>

using platform::GridColumnProps;

namespace {

// Sixty meals of person 1; the user stands on record 25, four rows below the top of the view, in
// the calories column, the view scrolled as far right as it goes.
constexpr int Rows = 60;
constexpr int UsersRecord = 25;
constexpr int ShownAbove = 4;

// The order of the rows when the user takes their place: the source's own, the calories from the
// highest chosen by the user, or the user's order set aside by the window's own since (as a new
// day or view reads the rows in the window's order).
enum class Order { Stored, UsersChoice, WindowsSince };

// What another window changes under the grid before its rows are read again, and where the user
// is to stand afterwards. "source" is the window setting its own record source again, as it does
// when it reads its rows for the change.
struct PlaceCase {
    const char* name;
    QStringList change;
    int record;
    const char* field;
    bool keyed = true;
    Order order = Order::Stored;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class GridPlaceTest : public GridTest, public ::testing::WithParamInterface<PlaceCase> {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        window.resize(320, 400); // narrower than the columns: the view scrolls sideways
        ASSERT_TRUE(db.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, NetCarbs) "
            "SELECT 1, i, '2024-03-07', 1, 10, i, 50 + i, 0 FROM n"), {Rows}));
    }

    // The same columns over the meals joined to their foods: a result with no key of one table.
    void bindUnkeyedMeals()
    {
        bindMeals();
        meals.setRecordSource(QStringLiteral("SELECT meals.RecordID, meals.ThisDate, meals.MealTypeID, meals.MealID, "
                                             "meals.Amount, meals.Calories, meals_list.MealDesc FROM meals "
                                             "JOIN meals_list ON meals_list.MealID = meals.MealID "
                                             "WHERE meals.PersonID = ? ORDER BY meals.RecordID"),
                              {1});
        ASSERT_TRUE(meals.refresh()) << meals.lastError().text().toStdString();
        ASSERT_FALSE(meals.recordset().isUpdatable());
    }

    int rowOfRecord(int record) const
    {
        for (int row = 0; row < meals.recordset().recordCount(); ++row) {
            if (meals.recordset().valueAt(row, meals.recordset().fieldIndex(QStringLiteral("RecordID"))).toInt() == record)
                return row;
        }
        return -1;
    }

    // The order the rows stand in: by their records, or by their calories from the highest.
    QString rowOrder() const
    {
        const platform::Recordset& rows = meals.recordset();
        const int record = rows.fieldIndex(QStringLiteral("RecordID"));
        const int calories = rows.fieldIndex(QStringLiteral("Calories"));
        bool up = true;
        bool down = true;
        for (int row = 1; row < rows.recordCount(); ++row) {
            up = up && rows.valueAt(row, record).toInt() > rows.valueAt(row - 1, record).toInt();
            down = down && rows.valueAt(row, calories).toDouble() <= rows.valueAt(row - 1, calories).toDouble();
        }
        return up ? QStringLiteral("by record") : down ? QStringLiteral("by calories, highest first") : QStringLiteral("mixed");
    }

    QStringList place() const
    {
        const int col = grid->col();
        return {QStringLiteral("record %1").arg(meals.recordset().field(QStringLiteral("RecordID")).toInt()),
                QStringLiteral("%1 rows above it").arg(grid->absolutePosition() - grid->topRow()),
                col >= 0 ? grid->column(col).dataField() : QStringLiteral("no column"),
                QStringLiteral("from column %1").arg(grid->leftCol())};
    }
};

TEST_P(GridPlaceTest, TheGridGoesBackWhereTheUserWasOnceItsRowsAreReadAgain)
{
    const PlaceCase c = GetParam();
    if (c.keyed)
        bindMeals();
    else
        bindUnkeyedMeals();
    showWindow();
    if (c.order != Order::Stored) {
        ASSERT_TRUE(grid->sortBy(QStringLiteral("Calories"), false, QStringLiteral("meals")));
        ASSERT_EQ(rowOrder(), QStringLiteral("by calories, highest first"));
    }
    if (c.order == Order::WindowsSince) {
        meals.setRecordSource(personMeals(), {1});
        ASSERT_TRUE(meals.refresh());
    }
    const QString orderBefore = rowOrder();
    const int row = rowOfRecord(UsersRecord);
    ASSERT_GT(grid->visibleRows(), ShownAbove);
    grid->setTopRow(row - ShownAbove);
    ASSERT_TRUE(grid->setBookmark(grid->addItemBookmark(row)));
    grid->setCol(4); // Calories
    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    ASSERT_GT(grid->horizontalScrollBar()->value(), 0) << "the view does not scroll sideways";
    const QStringList before = place();
    ASSERT_EQ(before.first(), QStringLiteral("record %1").arg(UsersRecord));

    const platform::GridPlace kept = grid->place();
    // "column <n> <field>": the window binds its column n to another field.
    for (const QString& statement : c.change) {
        const QStringList words = statement.split(QLatin1Char(' '));
        if (words.first() == QLatin1String("column"))
            grid->column(words[1].toInt()).setDataField(words[2]);
        else if (words.first() == QLatin1String("source"))
            meals.setRecordSource(personMeals(), {1});
        else
            ASSERT_TRUE(db.execute(statement)) << db.lastError().text().toStdString();
    }
    ASSERT_TRUE(meals.refresh());
    EXPECT_EQ(grid->absolutePosition(), 0) << "a refresh starts at the first row";
    grid->returnTo(kept);

    QStringList expected = before;
    expected[0] = QStringLiteral("record %1").arg(c.record);
    expected[2] = QString::fromLatin1(c.field);
    EXPECT_EQ(place(), expected);
    EXPECT_EQ(rowOrder(), orderBefore) << "the rows are no longer in the order the user had";
}

const QString Delete = QStringLiteral("DELETE FROM meals WHERE PersonID = 1 AND RecordID IN (%1)");
const QString Insert = QStringLiteral(
    "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories) VALUES %1");

INSTANTIATE_TEST_SUITE_P(
    Changes, GridPlaceTest,
    ::testing::Values(
        PlaceCase{"NothingChanged", {}, UsersRecord, "Calories"},
        PlaceCase{"RowsAddedBefore", {Insert.arg("(1, -3, '2024-03-01', 1, 10, 1, 1), (1, -2, '2024-03-01', 1, 10, 1, 1)")},
                  UsersRecord, "Calories"},
        PlaceCase{"RowsGoneBefore", {Delete.arg("5, 6, 7")}, UsersRecord, "Calories"},
        PlaceCase{"RowsAddedAndGoneAround", {Delete.arg("8, 40, 41"), Insert.arg("(1, -3, '2024-03-01', 1, 10, 1, 1)")},
                  UsersRecord, "Calories"},
        // The row that takes its place.
        PlaceCase{"TheUsersRowGone", {Delete.arg("25")}, UsersRecord + 1, "Calories"},
        // Twenty rows gone before it and one added after: the count tells of nineteen.
        PlaceCase{"MoreRowsMovedThanTheCountTells",
                  {QStringLiteral("DELETE FROM meals WHERE PersonID = 1 AND RecordID BETWEEN 5 AND 24"),
                   Insert.arg("(1, 200, '2024-03-01', 1, 10, 1, 1)")},
                  UsersRecord, "Calories"},
        // The column showing the field the user was in, or the same column when none does.
        PlaceCase{"TheFieldInAnotherColumn", {QStringLiteral("column 3 Calories"), QStringLiteral("column 4 Amount")},
                  UsersRecord, "Calories"},
        PlaceCase{"TheFieldShownNoMore", {QStringLiteral("column 4 NetCarbs")}, UsersRecord, "NetCarbs"},
        // Without a key the row is found by its place among the rows.
        PlaceCase{"RowsGoneBeforeWithoutAKey", {Delete.arg("5, 6, 7")}, UsersRecord + 3, "Calories", false},
        // The window reads its rows in its own order: the user's comes back.
        PlaceCase{"InTheUsersOrder", {QStringLiteral("source")}, UsersRecord, "Calories", true, Order::UsersChoice},
        PlaceCase{"InTheUsersOrderRowsGoneBefore", {QStringLiteral("source"), Delete.arg("50, 51, 52")}, UsersRecord,
                  "Calories", true, Order::UsersChoice},
        PlaceCase{"InTheUsersOrderTheUsersRowGone", {QStringLiteral("source"), Delete.arg("25")}, UsersRecord - 1,
                  "Calories", true, Order::UsersChoice},
        // An order the window chose since the user's stays.
        PlaceCase{"InTheWindowsOrderChosenSince", {QStringLiteral("source")}, UsersRecord, "Calories", true,
                  Order::WindowsSince}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

} // namespace
