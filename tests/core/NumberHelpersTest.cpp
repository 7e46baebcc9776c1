#include <gtest/gtest.h>

#include "core/NumberHelpers.h"

#include <QDate>
#include <QLocale>

#include <limits>

TEST(VariantToDouble, ReadsNumbersAndGivesZeroForTheRest)
{
    const QList<QPair<QVariant, double>> cases{
        {QVariant(), 0.0},
        {QString(""), 0.0},
        {QString("abc"), 0.0},
        {QString("12"), 12.0},
        {QString(" 1,234.5 "), 1234.5},
        {QString("-0.25"), -0.25},
        {QVariant(7), 7.0},
        {QVariant(qlonglong(123456789012)), 123456789012.0},
        {QVariant(8.4), 8.4},
        {QVariant(true), -1.0},
        {QVariant(false), 0.0},
        {QVariant(QDate(1900, 1, 1)), 2.0},
    };
    for (const auto& [value, number] : cases)
        EXPECT_DOUBLE_EQ(core::VariantToDouble(value), number) << qPrintable(value.toString());
}

TEST(VariantToDouble, ReadsTheLocalesDecimalComma)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(core::VariantToDouble(QString("2,5")), 2.5);
    EXPECT_DOUBLE_EQ(core::VariantToDouble(QString("2.5")), 2.5);
    QLocale::setDefault(before);
}

TEST(RoundTo15, SnapsToTheLayoutGrid)
{
    const QList<QPair<double, int>> cases{
        {59.6, 60}, {59.4, 59}, {2.5, 2}, {3.5, 4}, {-100, -100}, {0, 0},
        {60, 60}, {67, 60}, {68, 75}, {75, 75}, {82, 75}, {83, 90}, {1447.5, 1455}, {1440, 1440},
        {32737, 32730}, {32738, 32738}, {32767, 32767}, {32767.6, 0}, {-32768, -32768}, {-32769, 0},
        {1e12, 0}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [value, result] : cases)
        EXPECT_EQ(core::RoundTo15(value), result) << value;
}

TEST(RoundToDigits, HalvesGoUpOnTheDecimalValue)
{
    const QList<std::tuple<double, int, double>> cases{
        {3.14159, 2, 3.14}, {0.25, 1, 0.3}, {-0.25, 1, -0.2}, {2.675, 2, 2.68}, {1234.565, 2, 1234.57},
        {8.5, 0, 9.0}, {-2.5, 0, -2.0}, {0.125, 2, 0.13}, {5, -1, 5}, {1.23456789, 10, 1.23456789},
        {1.23456789, 9, 1.23456789},
    };
    for (const auto& [value, digits, result] : cases)
        EXPECT_DOUBLE_EQ(core::RoundToDigits(value, digits), result) << value << " to " << digits;
}

TEST(RoundToDigits, ValuesOfAnyKind)
{
    EXPECT_EQ(core::RoundToDigits(QVariant(QString("x")), 2), QVariant(QString("x")));
    EXPECT_EQ(core::RoundToDigits(QVariant(QString("3.14159")), 2), QVariant(3.14));
    EXPECT_EQ(core::RoundToDigits(QVariant(5), -1), QVariant(5));
    EXPECT_EQ(core::RoundToDigits(QVariant(7), 1), QVariant(7.0));
    EXPECT_FALSE(core::RoundToDigits(QVariant(), 2).isValid()); // a null stays null
}

TEST(WholeNumberText, ConvertsAsAnAssignmentWould)
{
    using core::ConversionError;
    struct Case {
        QString text;
        int integer;
        ConversionError integerError;
        ConversionError longError;
    };
    const QList<Case> cases{
        {"12", 12, ConversionError::None, ConversionError::None},
        {" -3 ", -3, ConversionError::None, ConversionError::None},
        {"2.5", 2, ConversionError::None, ConversionError::None},
        {"3.5", 4, ConversionError::None, ConversionError::None},
        {"32767", 32767, ConversionError::None, ConversionError::None},
        {"32768", 0, ConversionError::Overflow, ConversionError::None},
        {"-32768.4", -32768, ConversionError::None, ConversionError::None},
        {"1e300", 0, ConversionError::Overflow, ConversionError::Overflow},
        {"abc", 0, ConversionError::TypeMismatch, ConversionError::TypeMismatch},
        {"", 0, ConversionError::TypeMismatch, ConversionError::TypeMismatch},
    };
    for (const Case& c : cases) {
        const core::WholeNumber integer = core::textToInteger(c.text);
        EXPECT_EQ(integer.error, c.integerError) << qPrintable(c.text);
        if (integer.ok()) {
            EXPECT_EQ(integer.value, c.integer) << qPrintable(c.text);
        }
        EXPECT_EQ(core::textToLong(c.text).error, c.longError) << qPrintable(c.text);
    }
    EXPECT_EQ(core::textToLong("16711680").value, 16711680);
    EXPECT_EQ(core::textToLong("2147483648").error, ConversionError::Overflow);
    EXPECT_EQ(core::conversionErrorText(ConversionError::TypeMismatch), "Type mismatch");
    EXPECT_EQ(core::conversionErrorText(ConversionError::Overflow), "Overflow");
}
