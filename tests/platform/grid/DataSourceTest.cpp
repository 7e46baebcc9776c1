/*
 * Tests how widgets bound to a DataSource show and store the fields of its current row, and how
 * its ORDER BY is rewritten for sorting. An edit stays pending until something asks for the write,
 * such as a record move, updateRecord(), refresh(), a change of focus or closing the window. The
 * tests therefore compare what the widget shows with what a separate query finds in the database.
 */
#include "GridFixture.h"

#include "platform/BoundField.h"
#include "platform/SortRewrite.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using platform::BoundField;
using platform::DataSource;
using platform::Recordset;
using platform::SortRewrite;

// The widgets belong to the window, while the source is a member here and db comes from the base
// fixture, so the source is destroyed before the database it uses.
class BoundBoxes : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        auto* layout = window.layout();
        txtNotes = new QPlainTextEdit(&window);
        txtDate = new QLineEdit(&window);
        lblNotes = new QLabel(&window);
        cmdTemp = new QPushButton(&window);
        for (QWidget* w : {static_cast<QWidget*>(txtNotes), static_cast<QWidget*>(txtDate), static_cast<QWidget*>(lblNotes),
                           static_cast<QWidget*>(cmdTemp)})
            layout->addWidget(w);
        // Ordering by RecordID makes row 0 record 1 (First) and row 1 record 2 (Second); the tests
        // move by row but look notes up by id.
        notes.setRecordSource(QStringLiteral("SELECT * FROM notes WHERE PersonID = ? ORDER BY RecordID"), {1});
        notes.bind(txtNotes, QStringLiteral("Notes"));
        notes.bind(txtDate, QStringLiteral("ThisDate"));
        notes.bind(lblNotes, QStringLiteral("Notes"));
        // The boxes are bound before the rows are read, so this refresh fills them. If it fails,
        // Google Test skips the test body.
        ASSERT_TRUE(notes.refresh());
    }
    // Asks the database directly, past the recordset, so an edit that is still pending does not
    // show here.
    QString storedNote(int recordId)
    {
        return db.scalar(QStringLiteral("SELECT Notes FROM notes WHERE RecordID = ?"), {recordId}).toString();
    }

    DataSource notes{db};
    QPlainTextEdit* txtNotes = nullptr;
    QLineEdit* txtDate = nullptr;
    QLabel* lblNotes = nullptr;
    QPushButton* cmdTemp = nullptr;
};

TEST_F(BoundBoxes, ShowTheCurrentRowAndWriteWhenTheRecordMoves)
{
    EXPECT_EQ(txtNotes->toPlainText(), QStringLiteral("First"));
    EXPECT_EQ(txtDate->text(), QStringLiteral("3/5/2024"));
    EXPECT_EQ(lblNotes->text(), QStringLiteral("First"));
    BoundField* field = notes.boundField(txtNotes);
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->dataChanged());
    txtNotes->setPlainText(QStringLiteral("Set by code")); // counts as an edit
    EXPECT_TRUE(field->dataChanged());
    EXPECT_EQ(notes.editMode(), Recordset::EditMode::Edit);
    EXPECT_EQ(storedNote(1), QStringLiteral("First"));
    // Leaving row 0 writes its edit first, then the boxes load row 1. That loading must not count
    // as an edit, or dataChanged() would stay true.
    notes.recordset().moveNext();
    EXPECT_EQ(storedNote(1), QStringLiteral("Set by code"));
    EXPECT_EQ(txtNotes->toPlainText(), QStringLiteral("Second"));
    EXPECT_FALSE(field->dataChanged());
}

TEST_F(BoundBoxes, UpdateRecordRefreshAndBookmarksWrite)
{
    // A two-digit year is accepted: 4/2/24 is stored as 2024-04-02, and after the write the box
    // reads 4/2/2024.
    txtDate->setText(QStringLiteral("4/2/24"));
    ASSERT_TRUE(notes.updateRecord());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ThisDate FROM notes WHERE RecordID = 1")).toString(), QStringLiteral("2024-04-02"));
    EXPECT_EQ(txtDate->text(), QStringLiteral("4/2/2024"));

    txtNotes->setPlainText(QStringLiteral("Before refresh"));
    ASSERT_TRUE(notes.refresh());
    EXPECT_EQ(storedNote(1), QStringLiteral("Before refresh"));

    // bookmarkAt(1) names the second row without moving to it, so the next edit still belongs to
    // record 1 and is written when setBookmark() leaves that row.
    const Recordset::Bookmark second = notes.recordset().bookmarkAt(1);
    txtNotes->setPlainText(QStringLiteral("Before bookmark"));
    ASSERT_TRUE(notes.recordset().setBookmark(second));
    EXPECT_EQ(storedNote(1), QStringLiteral("Before bookmark"));
}

TEST_F(BoundBoxes, LeavingABoxForAnotherControlWritesItButHidingTheWindowDoesNot)
{
    showWindow();
    txtNotes->setFocus();
    QTest::keyClicks(txtNotes, QStringLiteral("!"));
    // Hiding the window must not be taken for leaving the box: the edit stays pending, and the
    // later move to cmdTemp writes it.
    window.hide();
    EXPECT_EQ(storedNote(1), QStringLiteral("First")) << "a hidden window keeps its edits";
    showWindow();
    txtNotes->setFocus();
    QCoreApplication::processEvents();
    cmdTemp->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(storedNote(1).contains(u'!'));
}

TEST_F(BoundBoxes, ATextThatIsNoValueStopsTheWriteAndTheCloseOnce)
{
    showWindow();
    QStringList refusals;
    QObject::connect(&notes, &DataSource::valueRefused, &window, [&](const QString& reason) { refusals << reason; });
    txtDate->setText(QStringLiteral("hello"));
    EXPECT_FALSE(notes.updateRecord()) << "what asked for the write stops";
    EXPECT_EQ(txtDate->text(), QStringLiteral("3/5/2024")) << "the stored value is shown again";
    EXPECT_EQ(refusals.size(), 1);
    // The refusal put the stored date back, so the bad text is entered again to give close()
    // something to refuse. That restores the date once more, which is why the second close()
    // succeeds.
    txtDate->setText(QStringLiteral("hello"));
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible()) << "the window stays over a refused text";
    EXPECT_EQ(refusals.size(), 2);
    EXPECT_TRUE(window.close()) << "nothing is left to store";
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ThisDate FROM notes WHERE RecordID = 1")).toString(), QStringLiteral("2024-03-05"));
}

TEST_F(BoundBoxes, CancelUpdateThrowsTheEditsAway)
{
    txtNotes->setPlainText(QStringLiteral("Unwanted"));
    notes.cancelUpdate();
    EXPECT_EQ(txtNotes->toPlainText(), QStringLiteral("First"));
    EXPECT_EQ(notes.editMode(), Recordset::EditMode::None);
    notes.recordset().moveNext();
    EXPECT_EQ(storedNote(1), QStringLiteral("First"));
}

TEST_F(BoundBoxes, AGridAndABoxShareOneCurrentRow)
{
    grid->setDataSource(&notes);
    showWindow();
    grid->column(QStringLiteral("Notes")).setText(QStringLiteral("From the grid"));
    EXPECT_EQ(txtNotes->toPlainText(), QStringLiteral("First"));
    grid->moveNext();
    EXPECT_EQ(storedNote(1), QStringLiteral("From the grid"));
    EXPECT_EQ(txtNotes->toPlainText(), QStringLiteral("Second")) << "the box follows the grid's row";
    txtNotes->setPlainText(QStringLiteral("From the box"));
    grid->moveFirst();
    EXPECT_EQ(storedNote(2), QStringLiteral("From the box"));
}

TEST_F(BoundBoxes, ACheckBoxBindsAYesNoField)
{
    auto* chkPlanned = new QCheckBox(&window);
    DataSource planned(db);
    planned.setRecordSource(personMeals(), {1});
    planned.bind(chkPlanned, QStringLiteral("IsPlanned"));
    ASSERT_TRUE(planned.refresh());
    EXPECT_FALSE(chkPlanned->isChecked());
    chkPlanned->setChecked(true);
    ASSERT_TRUE(planned.updateRecord());
    EXPECT_EQ(stored(QStringLiteral("IsPlanned"), 1).toInt(), 1);
}

TEST(SortRewriteText, ReplacesWhatFollowsOrderByInAnyCase)
{
    const QString source = QStringLiteral("SELECT * FROM meals WHERE PersonID = ? Order By meals.ThisDate DESC, meals.RecordID;");
    // The whole key list gives way to one quoted column, while the keyword's spelling and the
    // closing semicolon stay. True gives ASC, false DESC, and an empty table name leaves the
    // column unqualified.
    EXPECT_EQ(SortRewrite::rewrite(source, QStringLiteral("meals"), QStringLiteral("Calories"), true),
              QStringLiteral("SELECT * FROM meals WHERE PersonID = ? Order By \"meals\".\"Calories\" ASC;"));
    EXPECT_EQ(SortRewrite::rewrite(source, {}, QStringLiteral("Calories"), false),
              QStringLiteral("SELECT * FROM meals WHERE PersonID = ? Order By \"Calories\" DESC;"));
    // No value comes back when there is no ORDER BY to replace, nor when the field is more than a
    // plain column name.
    EXPECT_FALSE(SortRewrite::rewrite(QStringLiteral("SELECT * FROM meals"), {}, QStringLiteral("Calories"), true));
    EXPECT_FALSE(SortRewrite::rewrite(source, {}, QStringLiteral("Calories; DROP TABLE meals"), true));
    EXPECT_FALSE(SortRewrite::rewrite(QStringLiteral("SELECT * FROM t ORDER BY iif(a > ?, 1, 2)"), {}, QStringLiteral("a"), true))
        << "a bound value after ORDER BY would be lost";
}

TEST_F(GridTest, SortingKeepsTheBoundValuesAndTakesOnlyTheGridsOwnFields)
{
    bindMeals();
    ASSERT_TRUE(grid->sortBy(QStringLiteral("Calories"), false, QStringLiteral("meals")));
    EXPECT_TRUE(meals.recordSource().endsWith(QStringLiteral("ORDER BY \"meals\".\"Calories\" DESC;")));
    ASSERT_EQ(grid->rows(), 3) << "still only person 1";
    EXPECT_EQ(grid->column(4).text(), QStringLiteral("160"));
    // The rewritten text still has its ? for PersonID, so the parameter must survive the sort or
    // the query would lose its person.
    EXPECT_EQ(meals.recordSourceParams().positional(), QVariantList({1}));

    const QString before = meals.recordSource();
    // PersonID is a field of the table but is refused because no grid column shows it. A refusal
    // leaves the record source as it was.
    EXPECT_FALSE(grid->sortBy(QStringLiteral("PersonID"), true)) << "no column of the grid shows PersonID";
    EXPECT_FALSE(grid->sortBy(QStringLiteral("Nosuch"), true));
    EXPECT_EQ(meals.recordSource(), before);
}
