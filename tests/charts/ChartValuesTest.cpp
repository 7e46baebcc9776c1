/*
 * Pins down how chart values become text and how cells become numbers or text. Each test calls the
 * conversion functions directly, with no window, database or shared state. A conversion that must
 * fail is caught as a ChartError and recognised by its description.
 */
#include <gtest/gtest.h>

#include "charts/ChartError.h"
#include "charts/ChartValues.h"
#include "units/NumberText.h"

#include <QDate>

using namespace charts;

TEST(ChartValues, ValueLabelsWriteWholeNumbersWithBlanksAndOthersWithOneDecimal)
{
    struct Case { double value; const char* expected; };
    // A whole value ends in a blank and, unless negative, also starts with one where the minus
    // would stand. Wholeness is judged before rounding, so 1.04 gives "1.0" and not " 1 "; -3.25
    // rounds away from zero to "-3.3".
    for (const Case& c : {Case{152, " 152 "}, Case{-3, "-3 "}, Case{152.5, "152.5"}, Case{0, " 0 "},
                          Case{0.4, "0.4"}, Case{-0.5, "-0.5"}, Case{1, " 1 "}, Case{-1, "-1 "}, Case{1.04, "1.0"},
                          Case{-3.25, "-3.3"}, Case{32767, " 32767 "}, Case{-32768, "-32768 "}})
        EXPECT_EQ(dataLabelText(c.value), QString::fromLatin1(c.expected)) << c.value;
}

TEST(ChartValues, WholeValueLabelsAre64BitNumbers)
{
    struct Case { double value; const char* expected; };
    for (const Case& c : {Case{32768, " 32768 "}, Case{-32769, "-32769 "}, Case{40000, " 40000 "},
                          Case{50000, " 50000 "}, Case{3000000000.0, " 3000000000 "}})
        EXPECT_EQ(dataLabelText(c.value), QString::fromLatin1(c.expected)) << c.value;
    EXPECT_EQ(dataLabelText(40000.5), QStringLiteral("40000.5"));
    // Only a value beyond 64 bits overflows.
    try {
        // The largest signed 64-bit integer is about 9.22e18, so this call must throw and the
        // failure after it stays unreached.
        dataLabelText(1e19);
        ADD_FAILURE() << "1e19 was written";
    } catch (const ChartError& error) {
        EXPECT_EQ(error.description(), ChartErrors::Overflow);
    }
}

TEST(ChartValues, AxisTextsAreGeneralNumbers)
{
    EXPECT_EQ(units::formatGeneral(145), QStringLiteral("145"));
    EXPECT_EQ(units::formatGeneral(152.5), QStringLiteral("152.5"));
    EXPECT_EQ(units::formatGeneral(-3), QStringLiteral("-3"));
    // As a double the sum is 0.30000000000000004, so the text has to be rounded to fewer digits.
    EXPECT_EQ(units::formatGeneral(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(units::formatGeneral(12345), QStringLiteral("12345"));
}

TEST(ChartValues, SeriesCellsBecomeNumbers)
{
    EXPECT_DOUBLE_EQ(cellNumber(QVariant()), 0);
    EXPECT_DOUBLE_EQ(cellNumber(QVariant(12.5)), 12.5);
    EXPECT_DOUBLE_EQ(cellNumber(QVariant(7)), 7);
    EXPECT_DOUBLE_EQ(cellNumber(QVariant(true)), -1);
    EXPECT_DOUBLE_EQ(cellNumber(QStringLiteral("152.5")), 152.5);
    // Dates count in days from 30 December 1899, which makes the following day 1.
    EXPECT_DOUBLE_EQ(cellNumber(QDate(1899, 12, 31)), 1);
    // A variant holding a null string is still a text and throws, unlike the invalid variant
    // above, which counts as 0.
    for (const QVariant& text : {QVariant(QStringLiteral("abc")), QVariant(QString())}) {
        try {
            cellNumber(text);
            ADD_FAILURE() << text.toString().toStdString() << " was read as a number";
        } catch (const ChartError& error) {
            EXPECT_EQ(error.description(), ChartErrors::TypeMismatch);
        }
    }
}

TEST(ChartValues, LabelCellsBecomeTexts)
{
    EXPECT_EQ(cellText(QVariant()), QString());
    EXPECT_EQ(cellText(QStringLiteral("3/10/2024")), QStringLiteral("3/10/2024"));
    EXPECT_EQ(cellText(QDate(2024, 3, 3)), QStringLiteral("3/3/2024"));
    EXPECT_EQ(cellText(5), QStringLiteral("5"));
    EXPECT_EQ(cellText(2.5), QStringLiteral("2.5"));
}
