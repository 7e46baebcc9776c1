#include "DbFixture.h"
#include "platform/SqlFunctions.h"
#include "platform/SqlText.h"

using platform::Database;
using platform::OpenMode;

class SqlFunctionsUse : public DbTest {
protected:
    void SetUp() override { ASSERT_TRUE(db.open(path("f.dat"), OpenMode::CreateIfMissing).ok()); }
    QVariant eval(const QString& expression, const platform::SqlParams& params = {})
    {
        return db.scalar(QStringLiteral("SELECT ") + expression, params);
    }
    Database db;
};

struct SqlRoundCase {
    double value;
    int digits;
    double even;
    double away;
    double up;
    qlonglong cint;
};

TEST_F(SqlFunctionsUse, TheThreeRulesOnTheRoundingTable)
{
    const SqlRoundCase cases[] = {
        {2.675, 2, 2.68, 2.68, 2.68, 3},
        {0.125, 2, 0.12, 0.13, 0.13, 0},
        {-2.5, 0, -2, -3, -2, -2},
        {8.4, 0, 8, 8, 8, 8},
        {8.5, 0, 8, 9, 9, 8},
        {9.5, 0, 10, 10, 10, 10},
        {1234.565, 2, 1234.56, 1234.57, 1234.57, 1235},
    };
    for (const SqlRoundCase& c : cases) {
        const platform::SqlParams p{c.value, c.digits};
        EXPECT_DOUBLE_EQ(eval(QStringLiteral("round_even(?, ?)"), p).toDouble(), c.even) << c.value;
        EXPECT_DOUBLE_EQ(eval(QStringLiteral("round_away(?, ?)"), p).toDouble(), c.away) << c.value;
        EXPECT_DOUBLE_EQ(eval(QStringLiteral("round_up(?, ?)"), p).toDouble(), c.up) << c.value;
        EXPECT_EQ(eval(QStringLiteral("cint(?)"), {c.value}), QVariant(c.cint)) << c.value;
        EXPECT_EQ(eval(QStringLiteral("clng(?)"), {c.value}), QVariant(c.cint)) << c.value;
    }
    // A literal in the SQL text rounds as the same number does
    EXPECT_DOUBLE_EQ(eval(QStringLiteral("round_even(2.675, 2)")).toDouble(), 2.68);
    EXPECT_DOUBLE_EQ(eval(QStringLiteral("round_away(-2.5)")).toDouble(), -3);
}

// Servings times a food's value, added over the rows as decimals: 25 x 1.333 + 1.5 x 1.333 is
// 35.3245, where Sum() of the binary products gives 35.324499999999994.
TEST_F(SqlFunctionsUse, DecimalTotalAddsTheDecimalProducts)
{
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE t (a REAL, b REAL, g INTEGER)")));
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO t VALUES (1.333, 25, 1), (1.333, 1.5, 1), (2, NULL, 1), "
                                          "(NULL, NULL, 2), (0.1, 1, 3), (0.2, 1, 3)")));
    EXPECT_NE(db.scalar(QStringLiteral("SELECT Sum(a * b) FROM t WHERE g = 1")).toDouble(), 35.3245);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT decimal_total(a, b) FROM t WHERE g = 1")).toDouble(), 35.3245);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT round_away(decimal_total(a, b), 3) FROM t WHERE g = 1")).toDouble(),
              35.325);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT decimal_total(a, b) FROM t WHERE g = 3")).toDouble(), 0.3);
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT decimal_total(a, b) FROM t WHERE g = 2")).isNull()) << "only Nulls";
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT decimal_total(a, b) FROM t WHERE g = 9")).isNull()) << "no row";
    EXPECT_FALSE(db.query(QStringLiteral("SELECT decimal_total('many', 2)")).has_value());
}

TEST_F(SqlFunctionsUse, NullsTextAndBadArguments)
{
    EXPECT_FALSE(eval(QStringLiteral("cint(NULL)")).isValid());
    EXPECT_FALSE(db.lastError().isError());
    EXPECT_FALSE(eval(QStringLiteral("round_even(1.5, NULL)")).isValid());
    EXPECT_EQ(eval(QStringLiteral("cint('8.5')")), QVariant(qlonglong(8)));
    EXPECT_EQ(eval(QStringLiteral("cint(7)")), QVariant(qlonglong(7)));
    EXPECT_FALSE(eval(QStringLiteral("cint('abc')")).isValid());
    EXPECT_TRUE(db.lastError().isError()) << "text that is no number is an error, as in the original";
    EXPECT_FALSE(eval(QStringLiteral("round_even(1.5, -1)")).isValid());
    EXPECT_TRUE(db.lastError().isError());
}

TEST_F(SqlFunctionsUse, StandardFormatAndIntegerFieldsRoundedInSql)
{
    EXPECT_EQ(eval(QStringLiteral("format_standard(1234.565)")).toString(), QStringLiteral("1,234.57"));
    EXPECT_EQ(eval(QStringLiteral("format_standard(-0.125)")).toString(), QStringLiteral("-0.13"));
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE m (NetCarbs INTEGER)")));
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO m VALUES (cint(?)), (cint(?))"), {8.4, 8.5}));
    const auto rows = db.query(QStringLiteral("SELECT NetCarbs FROM m ORDER BY rowid"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->rows[0][0], QVariant(qlonglong(8)));
    EXPECT_EQ(rows->rows[1][0], QVariant(qlonglong(8)));
}

// Which values a copy in SQL may take as they are: those that value() reads and a bind writes
// back unchanged, by the kind of their column.
TEST_F(SqlFunctionsUse, ReadBackAlikeTellsTheValuesAReadAndBindWouldChange)
{
    using Kind = platform::ColumnInfo::Kind;
    const char text = platform::SqlFunctions::kindLetter(Kind::Text);
    const char date = platform::SqlFunctions::kindLetter(Kind::Date);
    const char flag = platform::SqlFunctions::kindLetter(Kind::Boolean);
    const struct {
        const char* value;
        char kind;
        bool alike;
    } cases[] = {
        {"NULL", flag, true},
        {"2.5", text, true},
        {"'Caf' || char(233)", text, true},
        {"CAST(X'636166E9' AS TEXT)", text, false},
        {"CAST(X'610062' AS TEXT)", text, true},
        {"X'01'", text, false},
        {"'2004-05-01'", date, true},
        {"'2004-5-1'", date, true},
        {"'2004/05/01'", date, false},
        {"1", flag, true},
        {"0", flag, true},
        {"-1", flag, false},
        {"-1", text, true},
    };
    for (const auto& c : cases) {
        const QString kinds(QLatin1Char(c.kind));
        EXPECT_EQ(eval(QStringLiteral("read_back_alike(?, %1)").arg(QLatin1String(c.value)), {kinds}),
                  QVariant(qlonglong(c.alike)))
            << c.value << " as " << c.kind;
    }
    EXPECT_EQ(eval(QStringLiteral("read_back_alike(?, 1, -1)"), {QStringLiteral("tb")}), QVariant(qlonglong(0)));
    EXPECT_FALSE(eval(QStringLiteral("read_back_alike('t', 1, 2)")).isValid());
    EXPECT_TRUE(db.lastError().isError());
}

// Searches compare texts folded by Unicode: SQLite's lower() and LIKE fold ASCII letters only. A
// text and a pattern are each composed first, so an accent typed apart from its letter is the
// same text.
TEST_F(SqlFunctionsUse, FoldCaseFoldsEveryLetterAndMatchesThroughTheFoldedLike)
{
    const struct {
        const char* description;
        const char* typed;
        bool found;
    } cases[] = {
        {"Éclair, chocolate", "éclair", true},
        {"éclair, chocolate", "ÉCLAIR", true},
        {"CRÈME FRAÎCHE, full fat", "crème fraîche", true},
        {"Crème brûlée", "BRÛLÉE", true},
        {"ΣΟΥΒΛΑΚΙ", "σουβλάκι", false}, // the accent is a letter of its own, not a case
        {"ΣΟΥΒΛΑΚΙ", "σουβλακι", true},
        {"Łosoś wędzony", "ŁOSOŚ", true},
        {"Cafe\xCC\x81 au lait", "CAFÉ", true}, // e and a combining acute, against É
        {"Eclair, custard", "éclair", false},   // no accent is folded away
        {"İSKENDER kebab", "İSKENDER", true},   // the capital I with a dot is an i
        {"İSKENDER kebab", "İskender", true},
        {"İSKENDER kebab", "iskender", true},
        {"İSKENDER kebab", "ISKENDER", true},
        {"İSKENDER kebab", "i\xCC\x87skender", true}, // i and a combining dot, as İ lower-cases
        {"iskender kebab", "İSKENDER", true},
        {"100% bran_mix", "100%", true},
        {"1000 bran", "1_0", false},            // a wildcard typed finds itself only
        {"Plain", "", true},
    };
    for (const auto& c : cases) {
        const QString description = QString::fromUtf8(c.description);
        const QString typed = QString::fromUtf8(c.typed);
        // The description stands in for the column: the first bound value
        const QVariant found = eval(platform::SqlText::foldedLikeCondition(QStringLiteral("?")),
                                    {description, platform::SqlText::likeContains(typed)});
        EXPECT_EQ(found.toInt(), int(c.found)) << c.description << " / " << c.typed;
    }
    EXPECT_EQ(eval(QStringLiteral("fold_case(?)"), {QStringLiteral("ÀÉÎ Straße K")}).toString(),
              QStringLiteral("àéî straße k"));
    EXPECT_EQ(eval(QStringLiteral("fold_case('ABC def')")).toString(), QStringLiteral("abc def"));
    EXPECT_EQ(eval(QStringLiteral("fold_case(?)"), {QStringLiteral("İSKENDER İzmir")}).toString(),
              QStringLiteral("iskender izmir"));
    EXPECT_FALSE(eval(QStringLiteral("fold_case(NULL)")).isValid());
    EXPECT_FALSE(db.lastError().isError());
    EXPECT_EQ(eval(QStringLiteral("fold_case(12.5)")).toString(), QStringLiteral("12.5"));
}
