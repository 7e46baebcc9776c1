#include "DbToolTestSupport.h"

#include "dbtool/CsvFile.h"

#include <gtest/gtest.h>

using dbtool::BuildError;
using dbtool::CsvFile;

namespace {

// The message of the error that parsing gives, or "" when it parses.
QString parseError(const QByteArray& bytes)
{
    try {
        CsvFile::parse(bytes, QStringLiteral("t.csv"));
    } catch (const BuildError& error) {
        return error.message();
    }
    return {};
}

} // namespace

TEST(CsvFile, ReadsQuotedFieldsAndKeepsEachRecordsFirstLine)
{
    const CsvFile csv = CsvFile::parse("Id,Text\r\n"
                                       "1,\"a, b\"\r\n"
                                       "2,\"say \"\"hi\"\"\nsecond line\"\n"
                                       "3,\n"
                                       "4,\"\"",
                                       QStringLiteral("t.csv"));
    ASSERT_EQ(csv.rows().size(), 4u);
    EXPECT_EQ(csv.header(), QStringList({QStringLiteral("Id"), QStringLiteral("Text")}));
    EXPECT_EQ(csv.rows()[0].line, 2);
    EXPECT_EQ(csv.text(csv.rows()[0], QStringLiteral("Text")), QStringLiteral("a, b"));
    EXPECT_EQ(csv.text(csv.rows()[1], QStringLiteral("Text")), QStringLiteral("say \"hi\"\nsecond line"));
    EXPECT_EQ(csv.rows()[2].line, 5);
    EXPECT_TRUE(csv.text(csv.rows()[2], QStringLiteral("Text")).isEmpty());
    EXPECT_TRUE(csv.text(csv.rows()[3], QStringLiteral("Text")).isEmpty());
    EXPECT_FALSE(csv.number(csv.rows()[2], QStringLiteral("Text")).has_value());
}

TEST(CsvFile, SkipsAByteOrderMarkAndReadsUtf8)
{
    const CsvFile csv = CsvFile::parse("\xEF\xBB\xBFName\nCr\xC3\xA8me\n", QStringLiteral("t.csv"));
    EXPECT_EQ(csv.header().front(), QStringLiteral("Name"));
    EXPECT_EQ(csv.rows().front().fields.front(), QStringLiteral("Cr\u00e8me"));
}

TEST(CsvFile, MalformedInputNamesFileAndLine)
{
    const struct {
        QByteArray bytes;
        const char* expected;
    } cases[] = {
        {"A,B\n1,x\"y\n", "t.csv:2: quote inside an unquoted field"},
        {"A,B\n1,\"x\"y\n", "t.csv:2: text after a closing quote"},
        {"A,B\n1,2\n3,\"open\n\n", "t.csv:3: quoted field is not closed"},
        {"A,B\n1,2\n3\n", "t.csv:3: 1 fields where the header has 2"},
        {"A,B\n1,2,3\n", "t.csv:2: 3 fields where the header has 2"},
        {"A,A\n1,2\n", "t.csv:1: column \"A\" appears twice"},
        {"A,,B\n1,2,3\n", "t.csv:1: empty column name"},
        {"A\n1\n\n2\n", "t.csv:3: empty line"},
        {"", "t.csv:1: no header line"},
        {"A\n\xC3\x28\n", "t.csv: not valid UTF-8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseError(c.bytes), QString::fromUtf8(c.expected)) << c.bytes.toStdString();
}

TEST(CsvFile, ChecksColumnsAgainstWhatTheLoaderKnows)
{
    const CsvFile csv = CsvFile::parse("A,B,Extra\n1,2,3\n", QStringLiteral("t.csv"));
    EXPECT_NO_THROW(csv.requireColumns({QStringLiteral("A")}, {QStringLiteral("B"), QStringLiteral("Extra")}));
    try {
        csv.requireColumns({QStringLiteral("A"), QStringLiteral("B")});
        FAIL() << "an unknown column passed";
    } catch (const BuildError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("t.csv:1: unknown column \"Extra\""));
    }
    try {
        csv.requireColumns({QStringLiteral("A"), QStringLiteral("C")}, {QStringLiteral("B"), QStringLiteral("Extra")});
        FAIL() << "a missing column passed";
    } catch (const BuildError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("t.csv:1: missing column \"C\""));
    }
}

TEST(CsvFile, ReadsNumbersIntegersAndDatesInOneFixedForm)
{
    EXPECT_EQ(CsvFile::parseNumber(QStringLiteral("-2.5")), -2.5);
    EXPECT_EQ(CsvFile::parseNumber(QStringLiteral(".5")), 0.5);
    EXPECT_EQ(CsvFile::parseNumber(QStringLiteral("12")), 12.0);
    for (const char* bad : {"1,5", "1e5", " 1", "abc", "nan", "inf", "1.2.3", "-"})
        EXPECT_FALSE(CsvFile::parseNumber(QString::fromLatin1(bad)).has_value()) << bad;

    EXPECT_EQ(CsvFile::parseInteger(QStringLiteral("-3")), -3);
    for (const char* bad : {"1.0", "8.4", "x", "", "99999999999999999999"})
        EXPECT_FALSE(CsvFile::parseInteger(QString::fromLatin1(bad)).has_value()) << bad;

    EXPECT_EQ(CsvFile::parseDate(QStringLiteral("2024-02-29")), QDate(2024, 2, 29));
    for (const char* bad : {"2023-02-29", "2024-2-1", "1/2/2024", "2024-01-01T10:00"})
        EXPECT_FALSE(CsvFile::parseDate(QString::fromLatin1(bad)).isValid()) << bad;
}
