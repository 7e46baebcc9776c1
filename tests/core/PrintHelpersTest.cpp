/*
 * Checks how text is measured and broken into lines for printed pages. wrapText takes the
 * measuring function as an argument, so its rules are tested with an invented fixed width per
 * character, while WrapTextToPrinter and PrinterTextWidth are tested against the standard
 * printer's real font. Both wrapping functions return a list whose entry 0 is an empty
 * placeholder, with the printed lines from entry 1 on. The printer is shared by the process, so
 * its fixture resets it around each test and sets a known font.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/PrintHelpers.h"
#include "platform/PrintCapture.h"
#include "platform/Printer.h"
#include "units/Rounding.h"

using namespace core;

namespace {

// Every character 100 twips wide, so that the arithmetic of each case can be followed by hand.
long long hundredEach(const QString& text) { return 100LL * text.size(); }

// One row of the table below: a text, the line width in twips and the lines it must give. The name
// is printed when the row fails.
struct WrapCase {
    const char* name;
    const char* text;
    double width;
    QStringList lines; // from line 1
};

} // namespace

TEST(WrapText, BreaksBetweenWordsAsThePrintedPagesNeed)
{
    // At 100 twips a character, "abcdefg h" in 500 gives "abcde" (500), and the rest "fg" takes "
    // h" along for 400. A text that fits is returned untouched, even its blanks and line feeds,
    // unless it holds a carriage return. The width 499.99999 becomes 500 in single precision, so
    // "ab cd" still fits; compared as doubles it would be split. In a width of 50 a line still
    // takes one character, so the wrapping always moves forward.
    const WrapCase cases[] = {
        {"a text that fits comes back untrimmed", "  fits  ", 10000, {"  fits  "}},
        {"an empty text is one empty line", "", 10000, {""}},
        {"a carriage return always begins a line", "ab\r\ncd", 10000, {"ab", "cd"}},
        {"a line feed alone never does, and is dropped", "ab\ncd ef", 500, {"abcd", "ef"}},
        {"a line feed alone in a text that fits", "ab\ncd", 10000, {"ab\ncd"}},
        {"two blanks stay two blanks", "ab  cd efgh", 700, {"ab  cd", "efgh"}},
        {"a tab becomes one blank", "ab\tcd efgh", 600, {"ab cd", "efgh"}},
        {"lines lose their outer blanks", "  ab cdef  ", 400, {"ab", "cdef"}},
        {"a first word wider than the line is broken", "abcdefgh ij", 500, {"abcde", "fgh", "ij"}},
        {"a wide word later begins its own line", "ab abcdefgh ij", 500, {"ab", "abcde", "fgh", "ij"}},
        {"a word three lines wide", "abcdefghijklm", 500, {"abcde", "fghij", "klm"}},
        {"words follow a broken word's last piece", "abcdefg h", 500, {"abcde", "fg h"}},
        {"a wide word after a carriage return", "ab\rabcdefgh", 500, {"ab", "abcde", "fgh"}},
        {"blanks before a wide word are dropped", "  abcdefgh", 500, {"abcde", "fgh"}},
        {"a line narrower than a character", "abc de", 50, {"a", "b", "c", "d", "e"}},
        {"a closing carriage return leaves an empty line", "ab cd\r", 300, {"ab", "cd", ""}},
        {"widths compare in single precision", "ab cd", 499.99999, {"ab cd"}},
        {"exactly full", "ab cd ef", 500, {"ab cd", "ef"}},
    };
    for (const WrapCase& c : cases) {
        // Puts the empty entry 0 in front, so the rows above need to list only real lines.
        QStringList expected{QString()};
        expected += c.lines;
        EXPECT_EQ(wrapText(QString::fromLatin1(c.text), c.width, hundredEach), expected) << c.name;
    }
}

// A word is broken between the characters a reader sees: a letter keeps its accent.
TEST(WrapText, AWideWordBreaksBetweenWholeCharacters)
{
    // Each letter is two QChars, so it measures 200. In 300 a cut by QChar would take the next
    // bare "e" as well and leave its accent to the following line.
    const QString accented = QStringLiteral("e\u0301e\u0301e\u0301");
    EXPECT_EQ(wrapText(accented, 300, hundredEach),
              (QStringList{QString(), QStringLiteral("e\u0301"), QStringLiteral("e\u0301"), QStringLiteral("e\u0301")}));
}

TEST(WrapText, LineZeroIsUnused)
{
    // "one two" would need 700 of the 500, so each word gets its own line, and "three" fills its
    // line exactly. Three lines and the placeholder make four entries.
    const QStringList lines = wrapText(QStringLiteral("one two three"), 500, hundredEach);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines.mid(1), (QStringList{"one", "two", "three"}));
}

namespace {

// Widths depend on the font, so name and size are fixed after the reset, which could otherwise
// undo them.
class PrinterHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Printer::resetStandard();
        printer().setFontName(QStringLiteral("DejaVu Sans"));
        printer().setFontSize(10);
    }
    void TearDown() override { platform::Printer::resetStandard(); }
    static platform::Printer& printer() { return platform::Printer::standard(); }

    // Must stay declared before capture, which is built from its path and destroyed before the
    // folder is removed.
    QTemporaryDir dir;
    platform::PrintCapture capture{dir.path()};
};

} // namespace

TEST_F(PrinterHelpers, TextWidthIsTheRoundedWidthInTheCurrentFont)
{
    const QString text = QStringLiteral("Breakfast: two eggs");
    EXPECT_EQ(PrinterTextWidth(text), units::roundToLong(printer().textWidth(text)));
    EXPECT_GT(PrinterTextWidth(text), 0);
    // Taken at size 10 and compared after the change to 20, so a width remembered from the earlier
    // font would fail.
    const long long small = PrinterTextWidth(text);
    printer().setFontSize(20);
    EXPECT_GT(PrinterTextWidth(text), small);
}

TEST_F(PrinterHelpers, LongTextsAreMeasuredInPiecesOf500)
{
    QString text;
    for (int i = 0; i < 1200; ++i)
        text += QChar(u'a' + i % 26);
    const double first = printer().textWidth(text.left(500));
    const double second = printer().textWidth(text.mid(500, 500));
    const long long third = units::roundToLong(printer().textWidth(text.mid(1000)));
    // The remainder is rounded before the piece in front of it is added, from the last piece back
    // to the first. With widths of 10.3, 10.3 and 10.4 that gives 10, then 20, then 30, where
    // rounding the sum once would give 31.
    EXPECT_EQ(PrinterTextWidth(text), units::roundToLong(first + double(units::roundToLong(second + double(third)))));
}

TEST_F(PrinterHelpers, WrappedLinesFitTheWidthOnThePrinter)
{
    const QString text = QStringLiteral("Grilled chicken salad with a light vinaigrette and a slice of whole wheat bread, "
                                        "followed by an apple and a glass of skim milk");
    const double width = 2880; // two inches
    const QStringList lines = WrapTextToPrinter(text, width);
    // The placeholder and at least two lines, so the text really was wrapped.
    ASSERT_GT(lines.size(), 2);
    QStringList words;
    for (const QString& line : lines.mid(1)) {
        EXPECT_LE(PrinterTextWidth(line), width) << line.toStdString();
        words += line.split(u' ');
    }
    // Holds because single blanks separate the words and each word fits the width: none may be
    // lost, repeated or broken.
    EXPECT_EQ(words, text.split(u' '));
    EXPECT_EQ(WrapTextToPrinter(text, 1e6), (QStringList{QString(), text}));
}

// A web address longer than the line is broken over lines within the width, nothing left out.
TEST_F(PrinterHelpers, ALongWebAddressIsBrokenWithinTheWidth)
{
    const QString address = QStringLiteral("https://www.example.org/plans/") + QString(50, u'a')
        + QStringLiteral("/weekly-plan/morning-light-routine.html");
    // The address holds no blank, so it can only be broken inside the word.
    const QString text = QStringLiteral("Read ") + address + QStringLiteral(" first.");
    const double width = 2880;
    const QStringList lines = WrapTextToPrinter(text, width);
    ASSERT_GT(lines.size(), 3);
    for (const QString& line : lines.mid(1))
        EXPECT_LE(PrinterTextWidth(line), width) << line.toStdString();
    // A word too wide for a line starts a new one instead of filling the room left after "Read".
    EXPECT_EQ(lines[1], QStringLiteral("Read"));
    // The pieces are joined with nothing between them. This relies on "first." following the last
    // piece on its line, since its leading blank is part of what is removed.
    EXPECT_EQ(lines.mid(2).join(QString()).remove(QStringLiteral(" first.")), address);
}
