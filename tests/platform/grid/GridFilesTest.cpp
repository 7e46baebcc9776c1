/*
 * Checks a grid's layout files, its text export and its printing from the outside: a test fills
 * the grid, calls one operation and compares the file or the captured print with literal values.
 * Rows come either from a database through a data source or from addItem on a grid with no source,
 * and column settings come from a JSON layout or from calls on the columns. Printing goes through
 * a PrintCapture, whose recorded texts and rectangles are read once printData returns. The grid,
 * window, database and directory come from the fixture, so settings made early in a test still
 * hold for its later steps.
 */
#include "GridFixture.h"

#include "platform/DropDown.h"
#include "platform/GridLayoutFile.h"
#include "platform/PrintCapture.h"
#include "platform/Printer.h"
#include "support/PrintedMargins.h"

#include <QFile>

#include <algorithm>

using platform::GridColumnProps;
using platform::GridLayoutFile;

namespace {

// Returns the path it was given so that a call can stand directly as the argument of loadLayout.
// WriteOnly truncates, so writing to the same path again replaces the content, and without the
// Text flag line breaks go out as given. The file is closed before the caller goes on. A failed
// open is silent here and shows up only in the caller's own checks.
QString write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// In the raw string the \r\n of the second caption stays a JSON escape, which becomes a real line
// break when the layout is parsed. MealID leaves out its caption and width on purpose: one test
// checks that the name takes the caption's place, another that its width stays as loaded.
const char* const mealsLayout = R"({
  "rowHeight": 240,
  "columns": [
    {"name": "ThisDate", "caption": "Date", "dataField": "ThisDate", "width": 1034.65, "numberFormat": "m/d/yy"},
    {"name": "MealTypeID", "caption": "Meal\r\nType", "dataField": "MealTypeID", "width": 239.811, "alignment": "center"},
    {"name": "Amount", "caption": "Servings", "dataField": "Amount", "width": 700, "numberFormat": "0.00", "alignment": "right"},
    {"name": "MealID", "dataField": "MealID", "visible": false, "style": "button", "backColor": 16777215}
  ]
})";

} // namespace

TEST_F(GridTest, ALayoutFileGivesColumnsCaptionsWidthsAndFormats)
{
    bindMeals();
    const QString path = write(dir.filePath(QStringLiteral("view_all_meals.grd")), mealsLayout);
    ASSERT_TRUE(grid->loadLayout(path));
    ASSERT_EQ(grid->columns().count(), 4);
    EXPECT_EQ(grid->column(0).name(), QStringLiteral("ThisDate"));
    EXPECT_EQ(grid->column(1).caption(), QStringLiteral("Meal\r\nType"));
    EXPECT_DOUBLE_EQ(grid->column(0).width(), 1034.65);
    EXPECT_DOUBLE_EQ(grid->column(1).width(), 239.811);
    EXPECT_EQ(grid->column(1).alignment(), Qt::AlignHCenter);
    // Looking a column up by name gives its place among all four columns, so the hidden one still
    // counts.
    EXPECT_EQ(grid->column(QStringLiteral("MealID")).index(), 3);
    EXPECT_FALSE(grid->column(3).isVisible());
    EXPECT_EQ(grid->column(3).style(), platform::GridColumn::Style::EditButton);
    // The layout's decimal 16777215 is 0xFFFFFF.
    EXPECT_EQ(grid->column(3).backColor(), std::optional<units::OleColor>(0xFFFFFF));
    EXPECT_DOUBLE_EQ(grid->rowHeight(), 240);
    EXPECT_EQ(grid->column(0).text(), QStringLiteral("3/5/24"));
    EXPECT_EQ(grid->column(2).text(), QStringLiteral("1.00"));
    // text() above reads the current row, the first one; cellText reads whichever row the bookmark
    // names. bookmarkAt counts from zero, so this is the second row.
    EXPECT_EQ(grid->column(2).cellText(meals.recordset().bookmarkAt(1)), QStringLiteral("2.00"));
}

TEST_F(GridTest, AnUnreadableLayoutFallsBackToTheBuiltInColumns)
{
    bindMeals();
    const QString good = write(dir.filePath(QStringLiteral("good.grd")), mealsLayout);
    ASSERT_TRUE(grid->loadLayout(good));
    // Four ways to be refused: no JSON at all, no columns, a column without a name, and a style
    // that is not known. One bad column is enough to refuse the whole file.
    for (const QByteArray& bad : {QByteArray("not json"), QByteArray(R"({"columns": []})"),
                                  QByteArray(R"({"columns": [{"caption": "no name"}]})"),
                                  QByteArray(R"({"columns": [{"name": "A", "style": "wheel"}]})")}) {
        // The good layout goes back in before each bad one, so the grid has four columns again.
        // The six found afterwards must then come from this refusal and not from the previous
        // pass.
        ASSERT_TRUE(grid->loadLayout(good));
        EXPECT_FALSE(grid->loadLayout(write(dir.filePath(QStringLiteral("bad.grd")), bad))) << bad.constData();
        ASSERT_EQ(grid->columns().count(), 6);
        EXPECT_EQ(grid->column(2).name(), QStringLiteral("Meal"));
        EXPECT_DOUBLE_EQ(grid->column(2).width(), 1500);
    }
    // A path with no file is refused as well, and the grid keeps the six columns it had after the
    // last pass.
    EXPECT_FALSE(grid->loadLayout(dir.filePath(QStringLiteral("missing.grd"))));
    EXPECT_EQ(grid->columns().count(), 6);
}

TEST_F(GridTest, StoredWidthsNarrowerThanTheirCaptionsWidenToThem)
{
    bindMeals();
    ASSERT_TRUE(grid->loadLayout(write(dir.filePath(QStringLiteral("narrow.grd")), mealsLayout)));
    // The layout gives this column no width, so the value is read before widening instead of being
    // written here as a number.
    const double hiddenWidth = grid->column(3).width();
    grid->widenColumnsToCaptions();
    // A caption of two lines needs its wider line, not the two joined.
    const double mealType = grid->captionWidth(QStringLiteral("Meal\r\nType"));
    // The exact width depends on the font, so it is held between two bounds: more than the bare
    // text "Meal", less than the caption set on a single line.
    EXPECT_GT(mealType, units::pxToTwips(grid->fontMetrics().horizontalAdvance(QStringLiteral("Meal"))));
    EXPECT_LT(mealType, grid->captionWidth(QStringLiteral("Meal Type")));
    EXPECT_DOUBLE_EQ(grid->column(1).width(), mealType);
    // Whether "Servings" needs more than the stored 700 also depends on the font, so the larger of
    // the two is expected.
    EXPECT_DOUBLE_EQ(grid->column(2).width(), std::max(700.0, grid->captionWidth(QStringLiteral("Servings"))));
    EXPECT_DOUBLE_EQ(grid->column(0).width(), 1034.65) << "wide enough already: never narrowed";
    EXPECT_DOUBLE_EQ(grid->column(3).width(), hiddenWidth) << "a hidden column keeps its width";
}

TEST(GridLayoutFileFormat, ReadsWhatItDocuments)
{
    // Parses the bytes directly, with neither a file nor a grid, so a failure here points at the
    // format and not at how the grid applies it.
    const auto layout = GridLayoutFile::parse(mealsLayout);
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->columns.size(), 4);
    EXPECT_EQ(layout->columns[3].caption, QStringLiteral("MealID")) << "the name stands in for a missing caption";
    EXPECT_EQ(layout->columns[2].numberFormat, QStringLiteral("0.00"));
    EXPECT_EQ(layout->columns[2].alignment, Qt::AlignRight);
}

TEST_F(GridTest, TheExportAppendsCaptionsAndRowsSeparatedByTabs)
{
    bindMeals();
    // The line break in this caption would split the heading row of the export; it has to come out
    // as one space.
    grid->column(1).setCaption(QStringLiteral("Meal\r\nType"));
    // The file already holds a line, which must still be first after the export: without a second
    // argument exportText adds to what is there.
    const QString path = write(dir.filePath(QStringLiteral("export.txt")), "Title line\r\n");
    ASSERT_TRUE(grid->exportText(path));
    QFile file(path);
    // Opened without the Text flag, so \r\n is not translated on any platform and the split below
    // sees the bytes as written.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Title, captions and three rows make five lines; the sixth piece is the empty string after
    // the last \r\n, which shows that the final row is ended too.
    ASSERT_EQ(lines.size(), 6) << text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Title line"));
    EXPECT_EQ(lines[1], QStringLiteral("Date\tMeal Type\tFood\tAmount\tCalories"));
    EXPECT_EQ(lines[2], QStringLiteral("3/5/2024\t1\t10\t1\t52"));
    EXPECT_EQ(lines[4], QStringLiteral("3/6/2024\t3\t12\t1\t110"));
    EXPECT_EQ(lines[5], QString());
}

// A grid of its own rows exports each shown column's cell by its place in the row, past a hidden
// one and a row shorter than the columns.
TEST_F(GridTest, AnUnboundGridExportsItsOwnRowsCellByCell)
{
    grid->columns().assign({GridColumnProps::make(QStringLiteral("Description")), GridColumnProps::make(QStringLiteral("Code")),
                            GridColumnProps::make(QStringLiteral("Minutes"))});
    // The rows below still carry a field for the hidden column. In "Walking, W1, 30" the 30 is the
    // third field and belongs to the third column, so fields must be matched by column index and
    // not by counting the shown columns.
    grid->column(1).setVisible(false);
    grid->addItem(QStringLiteral("Walking\tW1\t30"));
    grid->addItem(QStringLiteral("Running\tR2\t20"));
    // Only one field for three columns: Minutes exports as empty, but its tab is still written.
    grid->addItem(QStringLiteral("Resting"));
    // Makes the last row current, so the export has to start from the first row by itself and not
    // from where the grid stands.
    ASSERT_TRUE(grid->setBookmark(grid->addItemBookmark(2)));

    const QString path = dir.filePath(QStringLiteral("unbound.txt"));
    ASSERT_TRUE(grid->exportText(path, false));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral("Description\tMinutes\r\nWalking\t30\r\nRunning\t20\r\nResting\t\r\n"));
}

TEST_F(GridTest, PrintingRaisesPrintInitializeAndPrintsEveryRowUnderTheCaptions)
{
    bindMeals();
    // Made before the printer and, as a local declared earlier, destroyed after it, so the capture
    // is in place for the printer's whole life.
    platform::PrintCapture capture(dir.path());
    platform::Printer printer;
    // The handler fills in the print settings through the reference. The leading tab is layout and
    // not text: the captured item is "Ann: Meals" without it. The page mark in the footer is
    // replaced, giving "Page: 1" on the first page.
    grid->events().printInitialize = [](platform::GridPrintInfo& info) {
        info.pageHeader = QStringLiteral("\tAnn: Meals");
        info.pageFooter = QStringLiteral("\tPage: <page number>");
        info.portrait = true;
    };
    ASSERT_TRUE(grid->printData(printer)) << printer.errorText().toStdString();
    ASSERT_EQ(capture.documents().size(), 1);
    const QStringList texts = capture.documents().first().texts();
    SCOPED_TRACE(texts.join(u'|').toStdString());
    // contains on a string list compares whole items, so "160" must be printed as a cell of its
    // own and not merely occur inside a longer text.
    EXPECT_TRUE(texts.contains(QStringLiteral("Ann: Meals")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Calories")));
    EXPECT_TRUE(texts.contains(QStringLiteral("160")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Page: 1")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Dummy"))) << "hidden columns are left out";
    EXPECT_FALSE(capture.documents().first().landscape);
    EXPECT_EQ(grid->absolutePosition(), 0) << "printing does not move the current row";
}

// A cell too wide for its printed column is cut at the border, except a number, which would then
// print as another number: it prints whole, in a font small enough to fit.
TEST_F(GridTest, APrintedNumberIsNeverCut)
{
    grid->columns().assign({GridColumnProps::make(QStringLiteral("Description"), {}, {}, 600),
                            GridColumnProps::make(QStringLiteral("Sodium"), {}, {}, 600)});
    // The gap before the number is a literal tab character that separates the two cells. Turned
    // into spaces, it would make one cell of the whole text.
    grid->addItem(QStringLiteral("Chicken noodle soup	-2298.71"));
    platform::PrintCapture capture(dir.path());
    platform::Printer printer;
    grid->events().printInitialize = [](platform::GridPrintInfo& info) { info.portrait = true; };
    ASSERT_TRUE(grid->printData(printer));
    ASSERT_EQ(capture.documents().size(), 1);
    const QStringList texts = capture.documents().first().texts();
    SCOPED_TRACE(texts.join(u'|').toStdString());
    EXPECT_TRUE(texts.contains(QStringLiteral("-2298.71")));
    // Only the full text must be absent; how much of it is left after the cut is not checked.
    EXPECT_FALSE(texts.contains(QStringLiteral("Chicken noodle soup"))) << "a text is cut";
    for (const platform::PrintedItem& item : capture.documents().first().items) {
        if (item.text == QLatin1String("-2298.71")) {
            // The column is 600 wide with 60 taken off at both sides, which leaves 480, plus 1 of
            // tolerance: 481 at most.
            EXPECT_LE(item.rect.width(), 600 - 2 * 60 + 1) << "inside its column";
        }
    }
}

// A text longer than its room in a grid's print (a heading naming a long profile or search, a
// footer, a wrapped cell holding a web address) goes on over more lines within its room, a caption
// of one long word fits its column in a smaller font; nothing is left out and nothing runs off the
// page or into the next column; the rows start below the heading.
TEST_F(GridTest, APrintedTextLongerThanItsRoomIsBrokenWithinIt)
{
    // Without a single space and far wider than the middle column, so breaking at spaces alone
    // cannot make it fit.
    const QString address = QStringLiteral("https://www.example.org/") + QString(60, u'w') + QStringLiteral("/plan.html");
    const QString longName = QStringLiteral("Maximiliana Wilhelmina Konstantinopolous-Featherstonehaugh of Llanfair");
    struct Case {
        const char* name;
        QString header;
        QString footer;
        QString caption; // of the middle column
        QString cell;    // of the middle column
        QString whole;   // the text that must print whole
        bool inColumn;   // within the middle column, else within the page
    };
    const Case cases[] = {
        {"a heading naming a long profile", QStringLiteral("\t") + longName + QStringLiteral(": Notes for All Dates"),
         {}, QStringLiteral("Notes"), QStringLiteral("Swim"), longName, false},
        {"a heading of one long word", QStringLiteral("Search: ") + address, {}, QStringLiteral("Notes"),
         QStringLiteral("Swim"), address, false},
        {"a footer of one long word", {}, QStringLiteral("\t") + address, QStringLiteral("Notes"),
         QStringLiteral("Swim"), address, false},
        {"a wrapped cell holding a web address", {}, {}, QStringLiteral("Notes"),
         QStringLiteral("Read ") + address + QStringLiteral(" again"), address, true},
        {"a caption of one long word", {}, {}, QStringLiteral("Supercalifragilisticexpialidocious"),
         QStringLiteral("Swim"), QStringLiteral("Supercalifragilisticexpialidocious"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->columns().assign({GridColumnProps::make(QStringLiteral("Day"), QStringLiteral("Day"), {}, 900),
                                GridColumnProps::make(QStringLiteral("Note"), c.caption, {}, 1500),
                                GridColumnProps::make(QStringLiteral("After"), QStringLiteral("After"), {}, 900)});
        // The grid is shared by all the cases, so the row of the previous one has to go or it
        // would be printed again.
        grid->removeAll();
        grid->addItem(QStringLiteral("3/5/24\t") + c.cell + QStringLiteral("\tlast"));
        platform::PrintCapture capture(dir.path());
        platform::Printer printer;
        // Capturing by reference works because the cases array outlives the loop and the handler
        // is replaced before the next print.
        grid->events().printInitialize = [&c](platform::GridPrintInfo& info) {
            info.pageHeader = c.header;
            info.pageFooter = c.footer;
            info.portrait = true;
            info.wrapCells = true;
        };
        ASSERT_TRUE(grid->printData(printer));
        ASSERT_EQ(capture.documents().size(), 1);
        const platform::PrintedDocument& document = capture.documents().first();
        EXPECT_EQ(testsupport::textsOffThePage(document), QStringList());
        // A text broken over lines is captured as several items, so it is looked for in the joined
        // text and not among the single items.
        EXPECT_TRUE(testsupport::runTogether(document).contains(c.whole)) << qPrintable(document.texts().join(u'|'));
        // Despite its name this collects the lowest bottom edge among the pieces of the text;
        // positions grow down the page.
        double textTop = 0;
        for (const platform::PrintedItem& item : document.items) {
            // Picks out the pieces of the text under test: an item counts if it occurs within the
            // whole. It is trimmed first, since a piece may carry a space from where the line was
            // broken.
            if (item.kind != platform::PrintedItem::Kind::Text || !c.whole.contains(item.text.trimmed()))
                continue;
            if (c.inColumn) {
                // The middle column ends at 900 + 1500 = 2400 from the left edge of the first
                // column, with 1 of tolerance.
                EXPECT_LE(item.rect.right(), 900 + 1500 + 1) << qPrintable(item.text) << " stays in its column";
            }
            textTop = qMax(textTop, item.rect.bottom());
        }
        // Only a heading has to end above the captions. With a footer or a cell, the lowest edge
        // found lies below them and the comparison would fail.
        if (!c.header.isEmpty()) {
            for (const platform::PrintedItem& item : document.items)
                if (item.text == QLatin1String("Day")) {
                    EXPECT_GE(item.rect.top(), textTop) << "the captions begin below the heading";
                }
        }
    }
}

// The whole file, byte for byte, over every kind of cell: repeated and changing values, a list's
// description (and an id the list lacks), a pattern, general numbers, a tick, a masked cell,
// NULLs, a text holding a tab and a line break, and the current row's pending edit.
TEST_F(GridTest, TheExportWritesEveryCellAsTheGridShowsIt)
{
    // This is not a raw string, so \t, \r and \n are real control characters by the time SQLite
    // stores them. Type 9 in the third row is the id that the list lacks.
    ASSERT_TRUE(db.executeScript(QStringLiteral(
        "CREATE TABLE cells (RecordID INTEGER PRIMARY KEY, ThisDate DATE, MealTypeID INTEGER, Amount REAL,"
        "  Calories REAL, Eaten BOOLEAN, Secret TEXT, Notes TEXT);"
        "INSERT INTO cells VALUES (1, '2024-03-05', 1, 1, 52, 1, 'pin', 'plain'),"
        "  (2, '2024-03-05', 1, 0.333333333333333, 1234.5, 0, '', 'tab\there'),"
        "  (3, '2024-03-05', 9, 2.675, 1e20, NULL, NULL, 'two\r\nlines\nand\rmore'),"
        "  (4, '2024-03-06', 2, -0.5, 0.1, 1, 'x', NULL),"
        "  (5, '2024-03-06', NULL, NULL, NULL, 0, NULL, '');")))
        << db.lastError().text().toStdString();
    platform::DataSource types{db};
    types.setReadOnly(true);
    types.setRecordSource(QStringLiteral("SELECT MealTypeID, MealTypeDesc FROM meal_types ORDER BY MealTypeID"));
    ASSERT_TRUE(types.refresh());
    auto* list = new platform::DropDown(&window);
    list->setDataSource(&types);
    platform::DataSource cells{db};
    cells.setRecordSource(QStringLiteral("SELECT * FROM cells ORDER BY RecordID"));
    using platform::GridColumnProps;
    // ThisDate, Amount and Calories are each bound twice, so the same value is seen once with a
    // number format and once without. The setters below address columns by their position in this
    // list, so adding or moving one means renumbering them.
    grid->columns().assign({GridColumnProps::make(QStringLiteral("ThisDate"), QStringLiteral("Date"), QStringLiteral("ThisDate"), 900),
                            GridColumnProps::make(QStringLiteral("Long"), QStringLiteral("Long Date"), QStringLiteral("ThisDate"), 900),
                            GridColumnProps::make(QStringLiteral("Type"), QStringLiteral("Meal\tType"), QStringLiteral("MealTypeID"), 900),
                            GridColumnProps::make(QStringLiteral("Amount"), QStringLiteral("Amount"), QStringLiteral("Amount"), 900),
                            GridColumnProps::make(QStringLiteral("Fixed"), QStringLiteral("Fixed"), QStringLiteral("Amount"), 900),
                            GridColumnProps::make(QStringLiteral("Calories"), QStringLiteral("Calories"), QStringLiteral("Calories"), 900),
                            GridColumnProps::make(QStringLiteral("Standard"), QStringLiteral("Standard"), QStringLiteral("Calories"), 900),
                            GridColumnProps::make(QStringLiteral("Eaten"), QStringLiteral("Eaten"), QStringLiteral("Eaten"), 900),
                            GridColumnProps::make(QStringLiteral("Secret"), QStringLiteral("Secret"), QStringLiteral("Secret"), 900),
                            GridColumnProps::make(QStringLiteral("Hidden"), QStringLiteral("Hidden"), QStringLiteral("Notes"), 900),
                            GridColumnProps::make(QStringLiteral("Notes"), QStringLiteral("Notes"), QStringLiteral("Notes"), 900)});
    grid->column(0).setNumberFormat(QStringLiteral("m/d/yy"));
    grid->column(2).setDropDown(list);
    grid->column(4).setNumberFormat(QStringLiteral("0.00"));
    grid->column(6).setNumberFormat(QStringLiteral("Standard"));
    // A tick is exported as -1 and an empty box as 0; NULL counts as empty, as the third row
    // shows.
    grid->column(7).setStyle(platform::GridColumn::Style::CheckBox);
    // 'pin' and 'x' both come out as eight asterisks, so the length does not show, while an empty
    // string and NULL stay empty.
    grid->column(8).setMasked(true);
    grid->column(9).setVisible(false);
    grid->setDataSource(&cells);
    ASSERT_TRUE(cells.refresh()) << cells.lastError().text().toStdString();
    // Moves to the fourth row, whose Notes is NULL, so the "pending" expected there can only come
    // from the edit typed below.
    ASSERT_TRUE(grid->setBookmark(cells.recordset().bookmarkAt(3)));
    grid->column(10).setText(QStringLiteral("pending"));

    const QString path = dir.filePath(QStringLiteral("export.txt"));
    ASSERT_TRUE(grid->exportText(path, false));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 2.675 must give 2.68 although its nearest double lies slightly below it, so rounding the
    // binary value would give 2.67. 1e20 reads 1E+20 as a general number but is written out with
    // separators under Standard. In the third row's note \r\n, \n and \r each become a single
    // space, so the pair does not leave two.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral("Date\tLong Date\tMeal Type\tAmount\tFixed\tCalories\tStandard\tEaten\tSecret\tNotes\r\n"
                             "3/5/24\t3/5/2024\tBreakfast\t1\t1.00\t52\t52.00\t-1\t********\tplain\r\n"
                             "3/5/24\t3/5/2024\tBreakfast\t0.333333333333333\t0.33\t1234.5\t1,234.50\t0\t\ttab here\r\n"
                             "3/5/24\t3/5/2024\t9\t2.675\t2.68\t1E+20\t100,000,000,000,000,000,000.00\t0\t\ttwo lines and more\r\n"
                             "3/6/24\t3/6/2024\tLunch\t-0.5\t-0.50\t0.1\t0.10\t-1\t********\tpending\r\n"
                             "3/6/24\t3/6/2024\t\t\t\t\t\t0\t\t\r\n"));
}
