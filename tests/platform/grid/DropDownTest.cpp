/*
 * Tests the lists that turn a stored id into a readable text and back: a drop-down or value list
 * attached to a grid column, and the stand-alone DataCombo. Both look a value up in the rows of a
 * list, show the text of the row found, and store the bound value when the user picks another row.
 * The list's rows come from a second DataSource, from added items or from fixed texts. The tests
 * drive them with keys, with code and with a screen reader's request, and check the shown text,
 * the stored value and how often Click or Change is raised.
 */
#include "GridFixture.h"

#include "platform/DataCombo.h"
#include "platform/DropDown.h"
#include "support/GridDoors.h"

#include <QLineEdit>

#include <cmath>
#include <functional>
#include <optional>

using platform::DataCombo;
using platform::DataSource;
using platform::DropDown;

// Gives the grid's MealTypeID column a list of meal types. Two sources are at work: types feeds
// the list, and meals holds the rows being edited.
class DropDowns : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        types.setReadOnly(true);
        // The order by id fixes the rows that the key presses count on: row 0 is Breakfast (1),
        // row 1 Lunch (2) and row 2 Dinner (3).
        types.setRecordSource(QStringLiteral("SELECT MealTypeID, MealTypeDesc FROM meal_types ORDER BY MealTypeID"));
        ASSERT_TRUE(types.refresh());
        ddnMealTypes = new DropDown(&window);
        ddnMealTypes->setDataSource(&types);
        bindMeals();
        grid->column(1).setDropDown(ddnMealTypes);
    }
    DataSource types{db};
    DropDown* ddnMealTypes = nullptr;
};

TEST_F(DropDowns, ACellShowsTheDescriptionAndStoresTheId)
{
    EXPECT_EQ(grid->column(1).text(), QStringLiteral("Breakfast"));
    EXPECT_EQ(grid->column(1).value().toInt(), 1);
    // cellText() reads the row of a bookmark, so the third meal's text is checked without moving
    // the grid.
    EXPECT_EQ(grid->column(1).cellText(meals.recordset().bookmarkAt(2)), QStringLiteral("Dinner"));

    QStringList picked;
    // The handler notes the list's text and the cell's id at the moment of Click, which proves
    // that the cell is filled before the event is raised and not after it.
    ddnMealTypes->events().click = [&] {
        picked << ddnMealTypes->columns()[1].text() << grid->column(1).value().toString();
    };
    showWindow();
    grid->setCol(1);
    press(Qt::Key_F4);
    ASSERT_TRUE(ddnMealTypes->isDroppedDown());
    // The list opens on the cell's own entry, Breakfast, so one Down reaches Lunch and Return
    // takes it.
    QTest::keyClick(&ddnMealTypes->list(), Qt::Key_Down);
    QTest::keyClick(&ddnMealTypes->list(), Qt::Key_Return);
    EXPECT_FALSE(ddnMealTypes->isDroppedDown());
    EXPECT_EQ(picked, QStringList({QStringLiteral("Lunch"), QStringLiteral("2")})) << "the cell holds the pick when Click comes";
    EXPECT_EQ(grid->column(1).text(), QStringLiteral("Lunch"));
    EXPECT_EQ(types.recordset().absolutePosition(), 0) << "the list's source keeps its cursor";

    // The pick is only an edit of the cell; moving off the row is what writes id 2 to the first
    // meal.
    press(Qt::Key_Down);
    EXPECT_EQ(stored(QStringLiteral("MealTypeID"), 1).toInt(), 2);
}

// A value finds its row by the number it holds, whatever type holds it, and only an equal number does.
TEST_F(DropDowns, AnIdOfAnyTypeFindsItsRowAndANearNumberNone)
{
    // A null text means that no row is found. The integer, the double 2.0 and the text "2" are all
    // the number 2 and find Lunch, while the next double above 2.0 must find nothing, so a
    // comparison with a tolerance would fail here.
    const struct {
        QVariant value;
        std::optional<QString> text;
    } cases[] = {
        {QVariant(2), QStringLiteral("Lunch")},
        {QVariant(qlonglong(2)), QStringLiteral("Lunch")},
        {QVariant(2.0), QStringLiteral("Lunch")},
        {QVariant(QStringLiteral("2")), QStringLiteral("Lunch")},
        {QVariant(3.0), QStringLiteral("Dinner")},
        {QVariant(std::nextafter(2.0, 3.0)), std::nullopt},
        {QVariant(2.5), std::nullopt},
        {QVariant(-2.0), std::nullopt},
        {QVariant(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ddnMealTypes->displayText(c.value), c.text) << c.value.toString().toStdString();
}

TEST_F(DropDowns, ATypedDescriptionIsStoredAsItsIdAndAnUnknownIdShowsItself)
{
    showWindow();
    grid->setCol(1);
    // The typed text is in lower case, yet it is matched to Dinner, so update() stores id 3 and
    // not the text.
    typeIntoCell(QStringLiteral("dinner"));
    ASSERT_TRUE(grid->update());
    EXPECT_EQ(stored(QStringLiteral("MealTypeID"), 1).toInt(), 3);
    // No meal type has id 9. The statement goes past the recordset, so meals is refreshed before
    // the second row is looked at, and the cell then falls back to the bare id.
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE meals SET MealTypeID = 9 WHERE PersonID = 1 AND RecordID = 2")));
    ASSERT_TRUE(meals.refresh());
    EXPECT_EQ(grid->column(1).cellText(meals.recordset().bookmarkAt(1)), QStringLiteral("9"));
}

// A name typed into a cell with a drop-down (a journal's food or exercise, a recipe's ingredient)
// finds its entry whatever the case of its letters, accented ones too.
TEST_F(DropDowns, ATypedNameFindsItsEntryInAnyCase)
{
    // The new description has both a small and a capital accented letter, so matching that folds
    // only the ASCII letters would miss it in either spelling.
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE meal_types SET MealTypeDesc = ? WHERE MealTypeID = 2"),
                           {QStringLiteral("Déjeuner à l'Écluse")}));
    ASSERT_TRUE(types.refresh());
    // The last spelling has a blank at each end, which must be ignored as well.
    for (const QString& typed : {QStringLiteral("déjeuner à l'écluse"), QStringLiteral("DÉJEUNER À L'ÉCLUSE"),
                                 QStringLiteral(" Déjeuner à l'Écluse ")})
        EXPECT_EQ(ddnMealTypes->valueForText(typed).value_or(QVariant()).toInt(), 2) << typed.toStdString();
    // Only the case is forgiven: a text without the accents is another name and finds no entry.
    EXPECT_FALSE(ddnMealTypes->valueForText(QStringLiteral("dejeuner a l'ecluse")).has_value());
}

TEST_F(DropDowns, AValueListPutsItsTextAndRaisesChange)
{
    grid->column(4).setValueItems({QStringLiteral("None"), QStringLiteral("(type a value)")});
    int changes = 0;
    // The handler replaces the picked text while Change is being raised. The count of 1 at the end
    // shows that setting the text from code there does not raise Change again.
    grid->events().change = [&] {
        ++changes;
        if (grid->column(4).text() == QLatin1String("(type a value)"))
            grid->column(4).setText(QStringLiteral("0"));
    };
    showWindow();
    grid->setCol(4);
    press(Qt::Key_Down, Qt::AltModifier);
    // The value list has no variable of its own here. The fixture's drop-down was created as a
    // child of the window, so a search below the grid finds the list made for the value items.
    DropDown* list = grid->findChild<DropDown*>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isDroppedDown());
    QTest::keyClick(&list->list(), Qt::Key_Down);
    QTest::keyClick(&list->list(), Qt::Key_Return);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grid->column(4).text(), QStringLiteral("0"));
}

// Home and End in a dropped list go to its first and last entry, as in every other list: in a
// cell's list, in a value list and in a data combo's list, each taken with Return.
TEST_F(DropDowns, HomeAndEndInADroppedListGoToItsFirstAndLastEntry)
{
    auto* combo = new DataCombo(&window);
    window.layout()->addWidget(combo);
    combo->columns().assign(
        {platform::GridColumnProps::make(QStringLiteral("MealTypeID"), {}, QStringLiteral("MealTypeID"), 0),
         platform::GridColumnProps::make(QStringLiteral("MealTypeDesc"), {}, QStringLiteral("MealTypeDesc"), 2000)});
    // The combo's value is taken from the bound column and its text from the list field, so
    // setValue(2) below shows the description of type 2.
    combo->setBoundColumn(QStringLiteral("MealTypeID"));
    combo->setListField(QStringLiteral("MealTypeDesc"));
    combo->setDataSource(&types);
    grid->column(4).setValueItems({QStringLiteral("None"), QStringLiteral("Some"), QStringLiteral("All")});
    showWindow();
    const int typeCount = types.recordset().recordCount();
    // With three entries or more, the second is neither the first nor the last, so Home and End
    // each have to move away from it.
    ASSERT_GE(typeCount, 3);
    const QString firstType = types.recordset().valueAt(0, 1).toString();
    const QString lastType = types.recordset().valueAt(typeCount - 1, 1).toString();
    // Each list dropped (a cell's and a combo's over their second entry); what it shows once the key
    // and Return were pressed.
    struct List {
        const char* name;
        std::function<DropDown*()> drop;
        std::function<QString()> shown;
        QString first;
        QString last;
    };
    // Column 1 has the fixture's drop-down. Column 4 has only value items and no drop-down set by
    // the test, so its list is searched for below the grid.
    const auto dropCell = [this](int column) {
        grid->setCol(column);
        press(Qt::Key_F4);
        return grid->column(column).dropDown() ? grid->column(column).dropDown() : grid->findChild<DropDown*>();
    };
    // The cell and the combo are set back to id 2 each time they are dropped; otherwise End would
    // start from the entry that Home had just picked.
    const List lists[] = {
        {"a cell's list", [&] { grid->column(1).setValue(2); return dropCell(1); },
         [this] { return grid->column(1).text(); }, firstType, lastType},
        {"a value list", [&] { return dropCell(4); },
         [this] { return grid->column(4).text(); }, QStringLiteral("None"), QStringLiteral("All")},
        {"a data combo's list", [&] { combo->setValue(2); combo->setDroppedDown(true); return &combo->list(); },
         [combo] { return combo->text(); }, firstType, lastType},
    };
    for (const List& list : lists) {
        for (const auto& [key, expected] : {std::pair{Qt::Key_Home, list.first}, std::pair{Qt::Key_End, list.last}}) {
            SCOPED_TRACE(std::string(list.name) + (key == Qt::Key_Home ? ", Home" : ", End"));
            // Return closes the list, so it is dropped anew for each key.
            DropDown* dropped = list.drop();
            ASSERT_NE(dropped, nullptr);
            ASSERT_TRUE(dropped->isDroppedDown());
            QTest::keyClick(&dropped->list(), key);
            QTest::keyClick(&dropped->list(), Qt::Key_Return);
            EXPECT_FALSE(dropped->isDroppedDown());
            EXPECT_EQ(list.shown(), expected);
        }
    }
}

TEST_F(DropDowns, ALayoutReloadKeepsTheDropDown)
{
    const QString path = dir.filePath(QStringLiteral("layout.grd"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"columns": [{"name": "ThisDate", "dataField": "ThisDate"},
                                {"name": "MealTypeID", "caption": "Type", "dataField": "MealTypeID"}]})");
    // The file is closed before the grid reads it, so that buffered text is on the disk by then.
    file.close();
    ASSERT_TRUE(grid->loadLayout(path));
    // MealTypeID is still the column at index 1 in the new layout, and it must come back with the
    // same DropDown object, not merely with the id it stores.
    EXPECT_EQ(grid->column(1).dropDown(), ddnMealTypes);
    EXPECT_EQ(grid->column(1).text(), QStringLiteral("Breakfast"));
}

TEST_F(GridTest, ADataComboHoldsAValueAndRaisesClickOnlyForTheUser)
{
    auto* cboGender = new DataCombo(&window);
    cboGender->setObjectName(QStringLiteral("cboGender"));
    window.layout()->addWidget(cboGender);
    cboGender->columns().assign({platform::GridColumnProps::make(QStringLiteral("GenderID")),
                                 platform::GridColumnProps::make(QStringLiteral("Gender"))});
    // A tab separates the columns of an added item: "1\tMale" gives GenderID 1 and Gender Male.
    // With no bound column set, the value comes from the first column and the text from the
    // second.
    cboGender->addItem(QStringLiteral("1\tMale"));
    cboGender->addItem(QStringLiteral("2\tFemale"));
    int clicks = 0;
    cboGender->events().click = [&] { ++clicks; };
    cboGender->setValue(2);
    EXPECT_EQ(cboGender->text(), QStringLiteral("Female"));
    EXPECT_EQ(clicks, 0) << "a value set by code raises no Click";
    EXPECT_EQ(cboGender->columns()[0].text(), QStringLiteral("2"));
    EXPECT_NE(cboGender->bookmark(), 0);

    showWindow();
    cboGender->setDroppedDown(true);
    ASSERT_TRUE(cboGender->droppedDown());
    // The list opens on Female, the entry of value 2, so one Up reaches Male.
    QTest::keyClick(&cboGender->list().list(), Qt::Key_Up);
    QTest::keyClick(&cboGender->list().list(), Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(cboGender->value().toInt(), 1);
    EXPECT_EQ(cboGender->text(), QStringLiteral("Male"));

    // A screen reader's select in the dropped list picks as a click does.
    cboGender->setDroppedDown(true);
    ASSERT_TRUE(cboGender->droppedDown());
    // Rows count from 0, so row 1 is Female. Male is the current choice at this point, which makes
    // the pick a real change.
    testsupport::readerSelects(cboGender->list().list(), 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(cboGender->value().toInt(), 2);
    EXPECT_FALSE(cboGender->droppedDown());
}

// Down and Up on the closed box choose the next and the previous entry, as on any combo box, and
// raise Click as a choice from the list does; past either end nothing changes. With nothing chosen,
// either key chooses the first entry.
TEST_F(GridTest, UpAndDownOnAClosedDataComboChooseTheEntryBeside)
{
    auto* cboUom = new DataCombo(&window);
    window.layout()->addWidget(cboUom);
    cboUom->columns().assign({platform::GridColumnProps::make(QStringLiteral("UomID")),
                              platform::GridColumnProps::make(QStringLiteral("Name"))});
    for (const char* entry : {"1\tPounds", "2\tKilograms", "3\tStones"})
        cboUom->addItem(QString::fromLatin1(entry));
    int clicks = 0;
    cboUom->events().click = [&] { ++clicks; };
    showWindow();
    cboUom->setFocus();
    // Each case starts from a value set by code and presses one key. From Pounds (1), Down gives
    // Kilograms (2) and one Click; from Stones (3), Down leaves 3 and raises none.
    struct Case {
        const char* name;
        QVariant before;
        Qt::Key key;
        int after; // 0: nothing chosen
        int clicks;
    };
    const Case cases[] = {
        {"Down from the first", 1, Qt::Key_Down, 2, 1},
        {"Down from the middle", 2, Qt::Key_Down, 3, 1},
        {"Down from the last", 3, Qt::Key_Down, 3, 0},
        {"Up from the last", 3, Qt::Key_Up, 2, 1},
        {"Up from the first", 1, Qt::Key_Up, 1, 0},
        {"Down with nothing chosen", QVariant(), Qt::Key_Down, 1, 1},
        {"Up with nothing chosen", QVariant(), Qt::Key_Up, 1, 1},
    };
    // The names are indexed by id, so the empty first entry stands for nothing chosen.
    const QStringList names{QString(), QStringLiteral("Pounds"), QStringLiteral("Kilograms"), QStringLiteral("Stones")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cboUom->setValue(c.before);
        // The count starts again after the value is set, so it holds only what the key raised.
        clicks = 0;
        // The key goes to whichever widget has the focus, which may be one inside the combo and
        // not the combo itself.
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_FALSE(cboUom->droppedDown());
        EXPECT_EQ(cboUom->value().toInt(), c.after);
        EXPECT_EQ(cboUom->text(), names.at(c.after));
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(GridTest, ADataComboBindsItsValueToAField)
{
    auto* cboMealType = new DataCombo(&window);
    DataSource types(db);
    types.setReadOnly(true);
    types.setRecordSource(QStringLiteral("SELECT MealTypeID, MealTypeDesc FROM meal_types"));
    ASSERT_TRUE(types.refresh());
    cboMealType->setDataSource(&types);
    meals.setRecordSource(personMeals(), {1});
    meals.bind(cboMealType, QStringLiteral("MealTypeID"));
    ASSERT_TRUE(meals.refresh());
    EXPECT_EQ(cboMealType->text(), QStringLiteral("Breakfast"));
    // A value set by code raises no Click but does count as an edit of the bound field. The move
    // writes 3 to the first meal and then loads the second, whose type is Lunch.
    cboMealType->setValue(3);
    meals.recordset().moveNext();
    EXPECT_EQ(stored(QStringLiteral("MealTypeID"), 1).toInt(), 3);
    EXPECT_EQ(cboMealType->text(), QStringLiteral("Lunch"));
}

TEST_F(GridTest, ADataComboFollowsItsListWhenTheSourceIsRefreshed)
{
    DataCombo combo;
    DataSource types(db);
    types.setReadOnly(true);
    types.setRecordSource(QStringLiteral("SELECT MealTypeID, MealTypeDesc FROM meal_types"));
    // The source is attached and the value set before any row is read, so the combo has only the
    // id to show. The later refresh must look it up again without another setValue().
    combo.setDataSource(&types);
    combo.setValue(2);
    EXPECT_EQ(combo.text(), QStringLiteral("2")) << "no rows yet";
    ASSERT_TRUE(types.refresh());
    EXPECT_EQ(combo.text(), QStringLiteral("Lunch"));
    EXPECT_EQ(combo.list().list().columns()[1].cellText(combo.bookmark()), QStringLiteral("Lunch"));
}

namespace {

// Four rows of days (5 March 2024 twice, and a day before the year 1000) in a read-only source.
void readDays(platform::Database& db, DataSource& days)
{
    // The temporary table lasts only as long as its connection, so the database's own tables are
    // left alone.
    ASSERT_TRUE(db.executeScript(QStringLiteral("CREATE TEMP TABLE days (RowNo INTEGER, ThisDate DATE);"
                                                "INSERT INTO days VALUES (0, '2024-03-05'), (1, '2024-12-31'),"
                                                "  (2, '2024-03-05'), (3, '0987-01-02');")));
    days.setReadOnly(true);
    // RowNo only sorts the rows and is not selected, so each day's position equals its RowNo, and
    // ThisDate is the list's single column.
    days.setRecordSource(QStringLiteral("SELECT ThisDate FROM days ORDER BY RowNo"));
    ASSERT_TRUE(days.refresh()) << days.lastError().text().toStdString();
}

// A list of those days, storing the day.
void bindDateList(DataCombo& combo, DataSource& days)
{
    const QString field = QStringLiteral("ThisDate");
    // The one column serves both ways: its day is the combo's value, and the same day in the
    // program's form is its text.
    combo.columns().assign({GridColumnProps::make(field, QStringLiteral("Date"), field, 1200)});
    combo.setDataSource(&days);
    combo.setBoundColumn(field);
}

} // namespace

// A date list finds a day given as a date or as its ISO text, the first of equal days, and no
// day it does not hold.
TEST_F(GridTest, ADateListFindsItsDaysByDateOrIsoText)
{
    DataSource days(db);
    readDays(db, days);
    DataCombo combo;
    bindDateList(combo, days);
    // Row -1 means not found. 5 March 2024 stands in rows 0 and 2 and must give 0. A text without
    // its leading zeros, such as 2024-3-5, is not the stored form and finds nothing.
    const struct {
        QVariant value;
        int row;
    } cases[] = {
        {QDate(2024, 3, 5), 0},          {QStringLiteral("2024-03-05"), 0}, {QDate(2024, 12, 31), 1},
        {QStringLiteral("2024-12-31"), 1}, {QDate(987, 1, 2), 3},           {QStringLiteral("0987-01-02"), 3},
        {QDate(2024, 3, 6), -1},         {QStringLiteral("2024-3-5"), -1},  {QStringLiteral("987-01-02"), -1},
    };
    for (const auto& each : cases)
        EXPECT_EQ(combo.list().rowOfValue(each.value), each.row) << each.value.toString().toStdString();
    combo.setValue(QDate(2024, 12, 31));
    EXPECT_EQ(combo.text(), QStringLiteral("12/31/2024"));
}

// A value its list no longer holds (the source read again for another quantity, or with no rows
// at all) is shown as the list's column shows a value: a day in the program's date form, never in
// the stored one, a number as the program writes numbers.
TEST_F(GridTest, AValueTheListNoLongerHoldsKeepsTheProgramsForm)
{
    DataSource days(db);
    readDays(db, days);
    DataCombo combo;
    bindDateList(combo, days);
    const struct {
        const char* source;
        QVariant value;
        QString shown;
    } cases[] = {
        {"no rows", QDate(2024, 3, 5), QStringLiteral("3/5/2024")},
        {"other days", QDate(2024, 3, 5), QStringLiteral("3/5/2024")},
        {"no rows", QDate(987, 1, 2), QStringLiteral("1/2/0987")},
        {"no rows", 1234.5, QStringLiteral("1234.5")},
        {"no rows", QStringLiteral("a text"), QStringLiteral("a text")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        // The case before left the list narrowed, so the full list is read again before the value
        // is set. Only then are its rows taken away, to put the combo through the change.
        days.setRecordSource(QStringLiteral("SELECT ThisDate FROM days ORDER BY RowNo"));
        ASSERT_TRUE(days.refresh());
        combo.setValue(c.value);
        // "Other days" keeps only row 1, 31 December 2024, which is the value of none of the
        // cases.
        const QString where = qstrcmp(c.source, "no rows") == 0 ? QStringLiteral("RowNo < 0") : QStringLiteral("RowNo = 1");
        days.setRecordSource(QStringLiteral("SELECT ThisDate FROM days WHERE %1 ORDER BY RowNo").arg(where));
        ASSERT_TRUE(days.refresh());
        EXPECT_EQ(combo.list().rowOfValue(c.value), -1);
        EXPECT_EQ(combo.text(), c.shown) << c.source;
        // Losing the row changes only how the value is looked up for display; it must not clear or
        // convert what the combo holds.
        EXPECT_EQ(combo.value(), c.value) << "the value stays";
    }
}

// A date list makes no cell editor; dropped down it shows every row and marks the row of its
// value, and a pick from it is taken as before.
TEST_F(GridTest, ADroppedDateListShowsItsRowsAndMarksItsValue)
{
    DataSource days(db);
    readDays(db, days);
    auto* combo = new DataCombo(&window);
    window.layout()->addWidget(combo);
    bindDateList(*combo, days);
    combo->setListField(QStringLiteral("ThisDate"));
    combo->setEditable(true);
    combo->setValue(QDate(2024, 12, 31));
    showWindow();
    // The combo is editable and bound to a date column, yet the grid inside its list must not
    // create an editor, neither before nor after it is dropped.
    EXPECT_EQ(combo->findChild<QLineEdit*>(QStringLiteral("cellEditor")), nullptr);

    combo->setDroppedDown(true);
    ASSERT_TRUE(combo->droppedDown());
    platform::DataGrid& list = combo->list().list();
    ASSERT_EQ(list.rows(), 4);
    // The list marks row 1, the row of 31 December 2024, and not its first row.
    EXPECT_EQ(list.absolutePosition(), 1);
    EXPECT_EQ(list.columns()[0].cellText(list.bookmark()), QStringLiteral("12/31/2024"));
    EXPECT_EQ(combo->findChild<QLineEdit*>(QStringLiteral("cellEditor")), nullptr) << "a list edits no cell";
    // Down goes from row 1 to row 2, the second 5 March 2024, so the pick gives that day although
    // a lookup by value would find it in row 0.
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_FALSE(combo->droppedDown());
    EXPECT_EQ(combo->value().toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(combo->text(), QStringLiteral("3/5/2024"));
}
