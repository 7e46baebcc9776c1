/*
 * Exercises Recordset as a cursor over a query result that can also write back to the table behind
 * it. A row is reached by moving, finding or by bookmark, then changed through edit() or addNew(),
 * setField() and update(), or removed by deleteRecord(). The tests compare what the recordset
 * shows with what a separate query finds in the table, because the two may differ: an edited row
 * keeps its old place and an added one stays out of the result until requery(). Others cover which
 * results can be written and what remains after a failure or a closed connection.
 */
#include "DbFixture.h"

#include "platform/Recordset.h"
#include "platform/SqlText.h"
#include "support/QStringPrint.h"

#include <QSignalSpy>

using platform::Database;
using platform::Recordset;
using platform::SqlText;

// The tests rely on the rows of the data file: five meals of person 1, RecordID 1 to 5, and one
// meal of person 2 that shows whether a write strayed.
class RecordsetUse : public DbTest {
protected:
    void SetUp() override { ASSERT_TRUE(db.open(makeDataFile()).ok()); }
    // Sorted by RecordID, so for person 1 position p holds RecordID p + 1 until a row is deleted.
    static QString personMeals()
    {
        return QStringLiteral("SELECT meals.* FROM meals WHERE PersonID = ? ORDER BY RecordID");
    }
    // Reads the table and not the recordset, so it shows what was really written. The column name
    // goes into the text because a name cannot be bound. A row that is gone gives an invalid
    // QVariant.
    QVariant stored(const QString& field, int recordId)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM meals WHERE PersonID = 1 AND RecordID = ?").arg(field), {recordId});
    }
    Database db;
};

TEST_F(RecordsetUse, NavigationCountsAndPositions)
{
    Recordset rs(db, personMeals(), {1});
    ASSERT_TRUE(rs.isOpen()) << rs.lastError().text().toStdString();
    EXPECT_EQ(rs.recordCount(), 5) << "exact without moving";
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_FALSE(rs.bof());
    EXPECT_FALSE(rs.eof());
    // Field names match without regard to case, and a name may carry its table in front.
    EXPECT_EQ(rs.field(QStringLiteral("mealdesc")), QVariant(QStringLiteral("Apple")));
    EXPECT_EQ(rs.field(QStringLiteral("meals.RecordID")).toInt(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("ThisDate")), QVariant(QDate(2004, 3, 5)));

    QStringList walked;
    // The loop ends past the last row, where no row is current and absolutePosition() is -1.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        walked.append(rs.field(3).toString());
    EXPECT_EQ(walked.join(u','), QStringLiteral("Apple,banana,Cherry pie,apple juice,Bread"));
    EXPECT_EQ(rs.absolutePosition(), -1);
    EXPECT_FALSE(rs.moveNext()) << "stays past the end";
    EXPECT_TRUE(rs.eof());

    EXPECT_TRUE(rs.moveLast());
    EXPECT_EQ(rs.absolutePosition(), 4);
    EXPECT_TRUE(rs.movePrevious());
    EXPECT_EQ(rs.absolutePosition(), 3);
    rs.moveFirst();
    // A step back from the first row leaves the cursor before the result, so there is no current
    // row here either.
    EXPECT_FALSE(rs.movePrevious());
    EXPECT_TRUE(rs.bof());
    EXPECT_FALSE(rs.field(QStringLiteral("MealDesc")).isValid()) << "no current row, no value";
    EXPECT_TRUE(rs.setAbsolutePosition(2));
    EXPECT_EQ(rs.field(QStringLiteral("RecordID")).toInt(), 3);
    // Positions run from 0 to 4; 5 is refused and the cursor keeps row 2. valueAt() then reads row
    // 4 although it is not the current one.
    EXPECT_FALSE(rs.setAbsolutePosition(5));
    EXPECT_EQ(rs.absolutePosition(), 2);
    EXPECT_EQ(rs.valueAt(4, rs.fieldIndex(QStringLiteral("MealDesc"))).toString(), QStringLiteral("Bread"));
}

TEST_F(RecordsetUse, AnEmptySourceStillHasEveryColumn)
{
    // No row matches, so the seven columns cannot be learned from data and must come from the
    // query itself. An empty result is before its start and past its end at once, and still counts
    // as updatable.
    Recordset rs(db, QStringLiteral("SELECT meals.* FROM meals WHERE meals.PersonID=-99;"));
    ASSERT_TRUE(rs.isOpen()) << rs.lastError().text().toStdString();
    EXPECT_FALSE(rs.lastError().isError());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(rs.fieldCount(), 7);
    EXPECT_EQ(rs.columns()[6].name, QStringLiteral("IsPlanned"));
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.absolutePosition(), -1);
    EXPECT_FALSE(rs.moveFirst());
    EXPECT_TRUE(rs.isUpdatable());
}

TEST_F(RecordsetUse, FindsInTheResultsOrderWithBoundValues)
{
    Recordset rs(db, personMeals(), {1});
    EXPECT_TRUE(rs.findFirst(QStringLiteral("RecordID = ?"), {3}));
    EXPECT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.absolutePosition(), 2);

    // The condition holds the placeholder and likeContains() makes its value. Apple at row 0 and
    // apple juice at row 3 both match, as case is ignored: findFirst gives 0, findNext starts
    // behind it and gives 3, and findPrevious goes from 3 back to 0.
    const QString like = SqlText::likeCondition(QStringLiteral("MealDesc"));
    const QString pattern = SqlText::likeContains(QStringLiteral("APPLE"));
    EXPECT_TRUE(rs.findFirst(like, {pattern}));
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_TRUE(rs.findNext(like, {pattern}));
    EXPECT_EQ(rs.absolutePosition(), 3);
    EXPECT_FALSE(rs.findNext(like, {pattern})) << "no wrap";
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(rs.absolutePosition(), 3) << "the current row stays on no match";
    EXPECT_TRUE(rs.findPrevious(like, {pattern}));
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_TRUE(rs.findLast(QStringLiteral("Calories > ?"), {100}));
    EXPECT_EQ(rs.absolutePosition(), 4);

    // Both banana at row 1 and Bread at row 4 begin with B; the earlier row in the result's order
    // wins.
    EXPECT_TRUE(rs.findFirst(QStringLiteral("upper(substr(MealDesc, 1, 1)) = ? AND NetCarbs >= ?"), {QStringLiteral("B"), 0}));
    EXPECT_EQ(rs.field(QStringLiteral("MealDesc")).toString(), QStringLiteral("banana"));
    EXPECT_TRUE(rs.findFirst(QStringLiteral("MealDesc = ?"), {QStringLiteral("CHERRY PIE")})) << "the field's own collation";
    EXPECT_EQ(rs.absolutePosition(), 2);
    EXPECT_TRUE(rs.findFirst(QStringLiteral("ThisDate = ?"), {QDate(2004, 3, 9)}));
    EXPECT_EQ(rs.absolutePosition(), 4);

    // A condition that cannot run counts as no match, but lastError() tells it apart from a search
    // that simply found nothing.
    EXPECT_FALSE(rs.findFirst(QStringLiteral("NoSuchField = 1")));
    EXPECT_TRUE(rs.noMatch());
    EXPECT_TRUE(rs.lastError().isError());
    EXPECT_EQ(rs.absolutePosition(), 4);
}

// Bound controls write their pending edits to the row before the cursor leaves it.
TEST_F(RecordsetUse, AboutToMoveComesBeforeTheCursorLeavesTheRow)
{
    Recordset rs(db, personMeals(), {1});
    QStringList seen;
    // The old row is still current during the signal, so field() reads the row being left, and the
    // edit made here is finished before the move goes on. The size test limits the writing to the
    // first signal; without it the later rows would be renamed too.
    QObject::connect(&rs, &Recordset::aboutToMove, [&] {
        seen << rs.field(QStringLiteral("MealDesc")).toString();
        if (seen.size() == 1) { // a listener writes the row it is leaving
            ASSERT_TRUE(rs.edit());
            ASSERT_TRUE(rs.setField(QStringLiteral("MealDesc"), QStringLiteral("Written")));
            ASSERT_TRUE(rs.update());
        }
    });
    rs.moveNext();
    EXPECT_EQ(stored(QStringLiteral("MealDesc"), 1), QVariant(QStringLiteral("Written")));
    EXPECT_EQ(rs.absolutePosition(), 1);
    // The cursor goes from row 1 to row 3 and back to row 0, leaving banana and then apple juice.
    // addNew() and requery() both leave row 0, which now reads Written; cancelUpdate() adds
    // nothing to the list.
    rs.findFirst(QStringLiteral("RecordID = ?"), {4});
    rs.setBookmark(rs.bookmarkAt(0));
    rs.addNew();
    rs.cancelUpdate();
    rs.requery();
    EXPECT_EQ(seen, QStringList({QStringLiteral("Apple"), QStringLiteral("banana"), QStringLiteral("apple juice"),
                                 QStringLiteral("Written"), QStringLiteral("Written")}));
    EXPECT_EQ(seen.size(), 5) << "move, find, bookmark, addNew, requery";
}

TEST_F(RecordsetUse, BookmarksBelongToOneResult)
{
    Recordset rs(db, personMeals(), {1});
    rs.setAbsolutePosition(3);
    const Recordset::Bookmark mark = rs.bookmark();
    EXPECT_NE(mark, 0);
    rs.moveFirst();
    EXPECT_TRUE(rs.setBookmark(mark));
    EXPECT_EQ(rs.absolutePosition(), 3);
    EXPECT_EQ(rs.bookmarkAt(3), mark);
    EXPECT_EQ(rs.rowOf(mark), 3);
    ASSERT_TRUE(rs.requery());
    EXPECT_EQ(rs.absolutePosition(), 0) << "a requery makes the first row current";
    // The same five rows are back in the same order, yet the old mark is refused. Code that wants
    // its row back after a requery has to find it by its key.
    EXPECT_FALSE(rs.setBookmark(mark)) << "bookmarks of the old result are void";
    EXPECT_EQ(rs.absolutePosition(), 0);
}

TEST_F(RecordsetUse, AnEditedRowShowsItsValuesAtOnceAndStaysInPlace)
{
    // Sorted by the very field that is edited, so a row that jumped to its new place would show as
    // a changed position.
    Recordset rs(db, QStringLiteral("SELECT * FROM meals WHERE PersonID = ? ORDER BY MealDesc"), {1});
    QSignalSpy changed(&rs, &Recordset::rowChanged);
    ASSERT_TRUE(rs.findFirst(QStringLiteral("MealDesc = ?"), {QStringLiteral("Apple")}));
    const int at = rs.absolutePosition();
    ASSERT_TRUE(rs.edit()) << rs.lastError().text().toStdString();
    EXPECT_EQ(rs.editMode(), Recordset::EditMode::Edit);
    ASSERT_TRUE(rs.setField(QStringLiteral("MealDesc"), QStringLiteral("Zucchini")));
    // 8.5 lies halfway between 8 and 9 and goes to the even 8. The row must afterwards show the
    // number as stored, not as set, so that it agrees with the table.
    ASSERT_TRUE(rs.setField(QStringLiteral("NetCarbs"), 8.5));
    ASSERT_TRUE(rs.setField(QStringLiteral("ThisDate"), QDate(2005, 1, 2)));
    EXPECT_EQ(rs.field(QStringLiteral("MealDesc")).toString(), QStringLiteral("Zucchini")) << "pending value";
    ASSERT_TRUE(rs.update()) << rs.lastError().text().toStdString();
    EXPECT_EQ(rs.editMode(), Recordset::EditMode::None);
    // Three fields were set but the row was written once, so listeners hear one signal.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(rs.absolutePosition(), at);
    EXPECT_EQ(rs.field(QStringLiteral("MealDesc")).toString(), QStringLiteral("Zucchini"));
    EXPECT_EQ(rs.field(QStringLiteral("NetCarbs")), QVariant(qlonglong(8))) << "a whole-number field rounds halves to even";
    EXPECT_EQ(stored(QStringLiteral("MealDesc"), 1).toString(), QStringLiteral("Zucchini"));
    EXPECT_EQ(stored(QStringLiteral("NetCarbs"), 1), QVariant(qlonglong(8)));
    EXPECT_EQ(rs.field(QStringLiteral("ThisDate")), QVariant(QDate(2005, 1, 2)));
    // typeof() shows the stored form: a QDate is written as year-month-day text, which sorts in
    // date order.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT typeof(ThisDate) || ' ' || ThisDate FROM meals WHERE PersonID = 1 AND RecordID = 1")),
              QVariant(QStringLiteral("text 2005-01-02")));

    ASSERT_TRUE(rs.requery());
    ASSERT_TRUE(rs.findFirst(QStringLiteral("RecordID = 1")));
    EXPECT_EQ(rs.absolutePosition(), 4) << "after a requery the row takes its sorted place";
}

TEST_F(RecordsetUse, AddedRowsAppearAfterARequery)
{
    Recordset rs(db, personMeals(), {1});
    rs.setAbsolutePosition(1);
    // With addNew() pending the table still lacks the new row, so MAX + 1 gives 6, 7 and 8 in
    // turn, one step for each update().
    for (int id = 6; id <= 8; ++id) { // several inserts in a row, as a paste does
        ASSERT_TRUE(rs.addNew());
        EXPECT_EQ(rs.editMode(), Recordset::EditMode::Add);
        const int next = db.scalar(QStringLiteral("SELECT MAX(RecordID) + 1 FROM meals WHERE PersonID = 1")).toInt();
        EXPECT_EQ(next, id) << "each insert is in the table at once";
        rs.setField(QStringLiteral("PersonID"), 1);
        rs.setField(QStringLiteral("RecordID"), next);
        rs.setField(QStringLiteral("MealDesc"), QStringLiteral("Added %1").arg(id));
        rs.setField(QStringLiteral("NetCarbs"), 8.4);
        ASSERT_TRUE(rs.update()) << rs.lastError().text().toStdString();
    }
    // Three rows were written, yet the open result keeps its five rows and its current row; the
    // requery below brings the count to 8.
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT NetCarbs FROM meals WHERE RecordID = 6")), QVariant(qlonglong(8)));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT IsPlanned FROM meals WHERE RecordID = 6")), QVariant(false))
        << "unassigned fields take the table's default";
    ASSERT_TRUE(rs.requery());
    EXPECT_EQ(rs.recordCount(), 8);
    EXPECT_TRUE(rs.findFirst(QStringLiteral("RecordID = ?"), {7}));
    EXPECT_EQ(rs.field(QStringLiteral("MealDesc")).toString(), QStringLiteral("Added 7"));

    // Person 1 already has a RecordID 2, so the table refuses the row. Unlike a failed edit, which
    // stays pending, the insert is given up and a caller must start again with addNew(). The table
    // keeps 6 + 3 = 9 rows.
    ASSERT_TRUE(rs.addNew());
    rs.setField(QStringLiteral("PersonID"), 1);
    rs.setField(QStringLiteral("RecordID"), 2); // taken
    EXPECT_FALSE(rs.update());
    EXPECT_TRUE(rs.lastError().message.contains(QStringLiteral("UNIQUE")));
    EXPECT_EQ(rs.editMode(), Recordset::EditMode::None) << "a failed insert is dropped";
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM meals")).toInt(), 9);
}

TEST_F(RecordsetUse, ADeletedRowLeavesAtOnce)
{
    Recordset rs(db, personMeals(), {1});
    QSignalSpy removed(&rs, &Recordset::rowRemoved);
    // Row 1 is RecordID 2. Once it is deleted no row is current, but eof() stays false so that a
    // loop goes on, and moveNext() lands on RecordID 3 instead of stepping over it to 4.
    rs.setAbsolutePosition(1);
    ASSERT_TRUE(rs.deleteRecord()) << rs.lastError().text().toStdString();
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.absolutePosition(), -1) << "no current row until the next move";
    EXPECT_FALSE(rs.eof());
    EXPECT_FALSE(stored(QStringLiteral("RecordID"), 2).isValid());
    EXPECT_TRUE(rs.moveNext());
    EXPECT_EQ(rs.field(QStringLiteral("RecordID")).toInt(), 3) << "the row that followed the deleted one";

    // The classic loop deletes every row
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        ASSERT_TRUE(rs.deleteRecord());
    // A moveNext() that went one row too far after a deletion would have left two of the four
    // remaining rows.
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM meals")).toInt(), 1) << "person 2's row stays";
}

TEST_F(RecordsetUse, MovingCancelsAPendingEdit)
{
    Recordset rs(db, personMeals(), {1});
    // The edit begins on Apple. The move drops it, so the update() that follows has nothing to
    // write and fails.
    ASSERT_TRUE(rs.edit());
    rs.setField(QStringLiteral("MealDesc"), QStringLiteral("never written"));
    rs.moveNext();
    EXPECT_EQ(rs.editMode(), Recordset::EditMode::None);
    EXPECT_FALSE(rs.update());
    EXPECT_EQ(stored(QStringLiteral("MealDesc"), 1).toString(), QStringLiteral("Apple"));
    EXPECT_FALSE(rs.setField(QStringLiteral("MealDesc"), QStringLiteral("x"))) << "fields are written after edit only";

    ASSERT_TRUE(rs.edit());
    rs.setField(QStringLiteral("MealDesc"), QStringLiteral("cancelled"));
    rs.cancelUpdate();
    EXPECT_EQ(rs.field(QStringLiteral("MealDesc")).toString(), QStringLiteral("banana"));
}

TEST_F(RecordsetUse, SnapshotsAndExpressionsAreReadOnly)
{
    // Other tests write through this same query; here the Snapshot type alone makes it read-only.
    Recordset snap(db, personMeals(), {1}, Recordset::Type::Snapshot);
    ASSERT_TRUE(snap.isOpen());
    EXPECT_FALSE(snap.isUpdatable());
    EXPECT_FALSE(snap.edit());
    EXPECT_FALSE(snap.addNew());
    EXPECT_FALSE(snap.deleteRecord());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM meals")).toInt(), 6);

    // Whether a field can be written is decided for each field: the product belongs to no column,
    // while RecordID may change although it helps to identify the row. update() therefore has to
    // find the row by the value it had before.
    Recordset sums(db, QStringLiteral("SELECT PersonID, RecordID, Calories * 2 AS Double FROM meals ORDER BY 1, 2"));
    ASSERT_TRUE(sums.edit()) << sums.lastError().text().toStdString();
    EXPECT_FALSE(sums.setField(QStringLiteral("Double"), 1));
    EXPECT_TRUE(sums.setField(QStringLiteral("RecordID"), 10));
    EXPECT_TRUE(sums.update());

    // A description alone does not identify a meal, so a write could not be aimed at one row.
    Recordset keyless(db, QStringLiteral("SELECT MealDesc FROM meals"));
    EXPECT_FALSE(keyless.isUpdatable());
    EXPECT_FALSE(keyless.notUpdatableReason().isEmpty());
}

TEST_F(RecordsetUse, AJoinWritesItsChosenTableOnly)
{
    ASSERT_TRUE(db.executeScript(QStringLiteral(
        "CREATE TABLE recipe_detail (RecipeID INTEGER, MealID INTEGER, Servings REAL, PRIMARY KEY (RecipeID, MealID));"
        "INSERT INTO recipe_detail VALUES (100, 1, 2), (100, 2, 0.5);")));
    const QString sql = QStringLiteral(
        "SELECT recipe_detail.RecipeID, recipe_detail.MealID, meals.MealDesc, recipe_detail.Servings "
        "FROM meals INNER JOIN recipe_detail ON meals.RecordID = recipe_detail.MealID "
        "WHERE meals.PersonID = 1 AND recipe_detail.RecipeID = ? ORDER BY recipe_detail.MealID");
    Recordset plain(db, sql, {100});
    EXPECT_FALSE(plain.isUpdatable()) << "two tables and no choice";

    Recordset rs(db);
    // Chosen before open(). With it the same join becomes updatable: its key fields are those of
    // recipe_detail's primary key, and the field from meals is locked.
    rs.setUpdateTable(QStringLiteral("recipe_detail"));
    ASSERT_TRUE(rs.open(sql, {100}));
    ASSERT_TRUE(rs.isUpdatable()) << rs.notUpdatableReason().toStdString();
    EXPECT_EQ(rs.keyFieldNames(), (QStringList{QStringLiteral("RecipeID"), QStringLiteral("MealID")}));
    EXPECT_FALSE(rs.isFieldUpdatable(rs.fieldIndex(QStringLiteral("MealDesc"))));
    // Row 1 is MealID 2, banana, with 0.5 servings. Both the update and the deletion act on
    // recipe_detail alone, and the joined description stays in the row after the update.
    rs.setAbsolutePosition(1);
    ASSERT_TRUE(rs.edit());
    EXPECT_FALSE(rs.setField(QStringLiteral("MealDesc"), QStringLiteral("x"))) << "a joined field is locked";
    ASSERT_TRUE(rs.setField(QStringLiteral("Servings"), 3.0));
    ASSERT_TRUE(rs.update()) << rs.lastError().text().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Servings FROM recipe_detail WHERE MealID = 2")).toDouble(), 3.0);
    EXPECT_EQ(rs.field(QStringLiteral("MealDesc")).toString(), QStringLiteral("banana"));
    ASSERT_TRUE(rs.deleteRecord());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM recipe_detail")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM meals")).toInt(), 6) << "the food stays";
}

TEST_F(RecordsetUse, AWriteThatWouldTouchSeveralRowsWritesNone)
{
    Recordset rs(db);
    // PersonID is named as the whole key although person 1 has five meals, so the write matches
    // five rows instead of one and must leave no trace, not even an open transaction.
    rs.setUpdateTable(QStringLiteral("meals"), {QStringLiteral("PersonID")});
    ASSERT_TRUE(rs.open(personMeals(), {1}));
    ASSERT_TRUE(rs.edit());
    rs.setField(QStringLiteral("MealDesc"), QStringLiteral("all of them?"));
    EXPECT_FALSE(rs.update());
    EXPECT_TRUE(rs.lastError().isError());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM meals WHERE MealDesc = 'all of them?'")).toInt(), 0);
    EXPECT_EQ(rs.editMode(), Recordset::EditMode::Edit) << "a failed edit stays pending";
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(RecordsetUse, ATableInKeyOrder)
{
    // Inserted last but with the lowest PersonID. It comes first in the result, so the rows follow
    // the key and not the order of insertion. The source is a bare table name instead of a SELECT.
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO meals (PersonID, RecordID, MealDesc) VALUES (0, 9, 'first')")));
    Recordset rs(db, QStringLiteral("meals"), {}, Recordset::Type::Table);
    ASSERT_TRUE(rs.isOpen()) << rs.lastError().text().toStdString();
    EXPECT_EQ(rs.recordCount(), 7);
    EXPECT_EQ(rs.field(QStringLiteral("MealDesc")).toString(), QStringLiteral("first"));
    rs.moveLast();
    EXPECT_EQ(rs.field(QStringLiteral("PersonID")).toInt(), 2);
    ASSERT_TRUE(rs.edit());
    rs.setField(QStringLiteral("IsPlanned"), true);
    ASSERT_TRUE(rs.update());
    EXPECT_EQ(rs.field(QStringLiteral("IsPlanned")), QVariant(true));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT IsPlanned FROM meals WHERE PersonID = 2")), QVariant(true));
}

TEST_F(RecordsetUse, TheResultOutlivesTheConnection)
{
    Recordset rs(db, personMeals(), {1});
    QSignalSpy resets(&rs, &Recordset::reset);
    rs.setAbsolutePosition(2);
    // The recordset holds its rows itself, so they can be read with the connection closed. A
    // requery needs the connection: it fails and leaves the result empty rather than keeping the
    // old rows.
    db.close();
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_EQ(rs.field(QStringLiteral("MealDesc")).toString(), QStringLiteral("Cherry pie"));
    EXPECT_FALSE(rs.requery());
    EXPECT_TRUE(rs.lastError().isError());
    EXPECT_EQ(rs.recordCount(), 0);
    ASSERT_TRUE(db.reopen().ok());
    ASSERT_TRUE(rs.requery());
    EXPECT_EQ(rs.recordCount(), 5);
    // The failed requery that emptied the result and the one that filled it again each send a
    // reset. The opening is not counted, as the spy was attached after it.
    EXPECT_EQ(resets.count(), 2);
    ASSERT_TRUE(rs.edit());
    rs.setField(QStringLiteral("Calories"), 1.5);
    EXPECT_TRUE(rs.update()) << rs.lastError().text().toStdString();
}
