#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <iomanip>
#include <limits>
#include <random>

#include "units/DateText.h"
#include "units/NumberText.h"

using namespace units;

namespace {
struct LocaleGuard {
    QLocale saved;
    explicit LocaleGuard(const QLocale& l) { setLocale(l); }
    ~LocaleGuard() { setLocale(saved); }
};
} // namespace

TEST(NumberText, StandardGroupsAndRoundsHalfAway)
{
    EXPECT_EQ(formatStandard(1234.565), "1,234.57");
    EXPECT_EQ(formatStandard(0.125), "0.13");
    EXPECT_EQ(formatStandard(-2.5), "-2.50");
    EXPECT_EQ(formatStandard(180), "180.00");
}

TEST(NumberText, PatternsOfTheDataFile)
{
    EXPECT_EQ(formatNumber(8.5, "0"), "9");
    EXPECT_EQ(formatNumber(1234.5, "0.0"), "1234.5");
    EXPECT_EQ(formatNumber(0.0005, "0.000"), "0.001");
    EXPECT_EQ(formatNumber(1234.5, "#,##0"), "1,235");
    EXPECT_EQ(formatNumber(-0.04, "0.0"), "0.0");
}

// "General Number" is Qt's 15-digit general form without grouping, in every locale: values other
// than whole ones, with few and many digits, tiny and huge ones, signs, and what has no number at all.
TEST(NumberText, GeneralIsTheLocalesFifteenDigitForm)
{
    QList<double> values{0.1, 0.5, -0.5, 1.0 / 3, 2.675, 1234.5, 1234567.891, 123456789012.345, 0.000123456, 0.0001,
                         0.00001, 1.5e-7, 1e20, 1.23456789012345e15, 9.99999999999999e14, 99999999999999.95,
                         0.30000000000000004, 52.5 * 0.333, 1e15 + 0.5, -1e-5, 1e300, -0.0, 0.0, 42, -7,
                         std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    std::mt19937_64 random(20);
    for (int i = 0; i < 2000; ++i) {
        const double magnitude = std::pow(10.0, std::uniform_int_distribution<int>(-7, 17)(random));
        values << std::uniform_real_distribution<double>(-1, 1)(random) * magnitude;
        values << std::round(std::uniform_real_distribution<double>(0, 100000)(random)) / 1000; // three decimals
    }
    for (const char* name : {"en_US", "de_DE", "fr_FR", "ar_EG", "fa_IR"}) {
        const LocaleGuard guard{QLocale(QLatin1String(name))};
        const QLocale locale;
        for (double value : values) {
            const QString expected = locale.toString(value, 'g', 15).remove(locale.groupSeparator());
            if (std::abs(value) < 1e15 && value == std::trunc(value) && !std::signbit(value))
                continue; // whole numbers are written as integers
            ASSERT_EQ(formatGeneral(value), expected) << name << ' ' << std::setprecision(17) << value;
        }
    }
}

// Whole numbers are the locale's integer text without grouping: its minus sign and its digits.
TEST(NumberText, GeneralWritesWholeNumbersAsTheLocalesIntegers)
{
    const QList<qint64> values{0, 7, -7, 42, 1234, -98765, 1000000, 123456789012345, -999999999999999};
    for (const char* name : {"en_US", "de_DE", "sv_SE", "ar_EG", "fa_IR"}) {
        const LocaleGuard guard{QLocale(QLatin1String(name))};
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        for (qint64 value : values)
            EXPECT_EQ(formatGeneral(double(value)), locale.toString(value)) << name << ' ' << value;
    }
}

TEST(NumberText, ReadsTheLocaleAndAlsoAPoint)
{
    EXPECT_EQ(parseNumber(" 180.5 "), 180.5);
    EXPECT_EQ(parseNumber("1,234.5"), 1234.5);
    EXPECT_FALSE(parseNumber("abc").has_value());
    EXPECT_FALSE(parseNumber("").has_value());
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(decimalIsComma());
    EXPECT_EQ(parseNumber("80,5"), 80.5);
    EXPECT_EQ(parseNumber("80.5"), 80.5);
    EXPECT_EQ(formatStandard(1234.5), "1.234,50");
}

// Qt reads "nan" and "inf" as numbers; typed, they are no weight, amount or measure of anything.
TEST(NumberText, NaNAndInfinityAreNoNumber)
{
    for (const char* text : {"NaN", "nan", "inf", "-inf", "+INF", "infinity", "1e400"})
        EXPECT_FALSE(parseNumber(QLatin1String(text)).has_value()) << text;
    EXPECT_EQ(parseNumber("1e308"), 1e308);
    EXPECT_EQ(parseNumber("-5"), -5.0);
}

TEST(DateText, ShortAndGridDates)
{
    const QDate d(2026, 3, 7);
    EXPECT_EQ(shortDate(d), "3/7/2026");
    EXPECT_EQ(gridDate(d), "3/7/26");
    EXPECT_EQ(shortDate(QDate()), "");
    EXPECT_EQ(isoDate(d), "2026-03-07");
    EXPECT_EQ(fromIsoDate("2026-03-07"), d);
}

TEST(DateText, TypedDates)
{
    struct Case { const char* text; QDate expected; };
    const Case cases[] = {
        {"3/7/2026", QDate(2026, 3, 7)},
        {"3/7/26", QDate(2026, 3, 7)},
        {"12/31/29", QDate(2029, 12, 31)},
        {"1/1/30", QDate(1930, 1, 1)},
        {"2026-03-07", QDate(2026, 3, 7)},
        {"2/30/2026", QDate()},
        {"hello", QDate()},
        {"", QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDate(c.text), c.expected) << c.text;
}

TEST(DateText, TheTypedFormIsReadInAnyLocale)
{
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(parseDate("07.03.2026"), QDate(2026, 3, 7));
    EXPECT_EQ(parseDate("5/6/2027"), QDate(2027, 5, 6)) << "month first, as the program types it";
    EXPECT_EQ(parseDate("5/6/27"), QDate());
    EXPECT_EQ(parseDate("13/6/2027"), QDate());
}

// The locale's short form is read with and without leading zeros on the day and the month, with a
// four- or a two-digit year, as the program shows it (en_US M/d/yy, de_DE dd.MM.yy, hu_HU with the
// year first); what is not that form, or no day, is refused.
TEST(DateText, TheLocalesShortFormWithAndWithoutLeadingZeros)
{
    struct Case {
        const char* locale;
        const char* text;
        QDate expected;
    };
    const QDate march5(2024, 3, 5);
    const Case cases[] = {
        {"en_US", "3/5/2024", march5},
        {"en_US", "03/05/2024", march5},
        {"en_US", "3/05/2024", march5},
        {"en_US", "3/5/24", march5},
        {"en_US", "03/05/24", march5},
        {"en_US", "12/31/29", QDate(2029, 12, 31)},
        {"en_US", "1/1/30", QDate(1930, 1, 1)},
        {"en_US", "2024-03-05", march5},
        {"en_US", "5.3.2024", QDate()},
        {"en_US", "3/5/202", QDate()},
        {"en_US", "3/5/20245", QDate()},
        {"de_DE", "5.3.2024", march5},
        {"de_DE", "05.03.2024", march5},
        {"de_DE", "5.03.2024", march5},
        {"de_DE", "05.3.2024", march5},
        {"de_DE", "5.3.24", march5},
        {"de_DE", "05.03.24", march5},
        {"de_DE", " 5.3.2024 ", march5},
        {"de_DE", "31.12.29", QDate(2029, 12, 31)},
        {"de_DE", "1.1.30", QDate(1930, 1, 1)},
        {"de_DE", "2024-03-05", march5},
        {"de_DE", "3/5/2024", march5},
        {"de_DE", "30.2.2024", QDate()},
        {"de_DE", "5.13.2024", QDate()},
        {"de_DE", "5.3.", QDate()},
        {"de_DE", "5.3.202", QDate()},
        {"de_DE", "5,3,2024", QDate()},
        {"hu_HU", "2024. 03. 05.", march5},
        {"hu_HU", "2024. 3. 5.", march5},
        {"hu_HU", "24. 3. 5.", march5},
    };
    for (const Case& c : cases) {
        const LocaleGuard guard{QLocale(QLatin1String(c.locale))};
        EXPECT_EQ(isoDate(parseDate(QLatin1String(c.text))).toStdString(), isoDate(c.expected).toStdString())
            << c.locale << " \"" << c.text << '"';
    }
}

// What the program writes into a date box reads back as the same day in every locale.
TEST(DateText, AShownDateReadsBackAsItsDay)
{
    for (const char* name : {"en_US", "de_DE", "hu_HU", "fi_FI", "sv_SE", "en_GB"}) {
        const LocaleGuard guard{QLocale(QLatin1String(name))};
        for (const QDate& day : {QDate(2024, 3, 5), QDate(2029, 12, 31), QDate(1980, 11, 1)}) {
            for (const QString& shown : {shortDate(day), gridDate(day)})
                EXPECT_EQ(parseDate(shown), day) << name << ' ' << shown.toStdString();
        }
    }
}

TEST(DateText, GeneralDateOfTheLogs)
{
    EXPECT_EQ(generalDateTime(QDateTime(QDate(2026, 12, 13), QTime(14, 5, 9))), "12/13/2026 2:05:09 PM");
    EXPECT_EQ(generalDateTime(QDateTime(QDate(2026, 1, 2), QTime(0, 0, 1))), "1/2/2026 12:00:01 AM");
}
