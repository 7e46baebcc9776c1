/*
 * Checks the text helpers that make LIKE patterns, LIKE conditions and quoted names, first as
 * plain strings and then against a real table. The second half binds awkward values as parameters,
 * searches for each needle through likeContains and likeCondition together, and compares the rows
 * with a plain substring test in C++. The two helpers depend on each other: the pattern's
 * backslashes mean something to SQLite because the condition names the backslash in its ESCAPE
 * clause.
 */
#include "DbFixture.h"

#include "platform/SqlText.h"

using platform::Database;
using platform::OpenMode;
using platform::SqlText;

TEST(SqlText, EscapesAndPatterns)
{
    // The C++ literals double each backslash: the input really ends in a_b\c and the result in
    // a\_b\\c, so the escape character is itself escaped.
    EXPECT_EQ(SqlText::likeEscape(QStringLiteral("50% of a_b\\c")), QStringLiteral("50\\% of a\\_b\\\\c"));
    EXPECT_EQ(SqlText::likeContains(QStringLiteral("x_")), QStringLiteral("%x\\_%"));
    EXPECT_EQ(SqlText::likeFromAccessPattern(QStringLiteral("*app?e*")), QStringLiteral("%app_e%"));
    // A wildcard in brackets stands for itself, so [*] and [?] lose their brackets and need no
    // escape in LIKE, while a bare % or _ does need one.
    EXPECT_EQ(SqlText::likeFromAccessPattern(QStringLiteral("100%[*]_[?]")), QStringLiteral("100\\%*\\_?"));
    EXPECT_EQ(SqlText::likeCondition(QStringLiteral("MealDesc")), QStringLiteral("MealDesc LIKE ? ESCAPE '\\'"));
    EXPECT_EQ(SqlText::foldedLikeCondition(QStringLiteral("MealDesc")),
              QStringLiteral("fold_case(MealDesc) LIKE fold_case(?) ESCAPE '\\'"));
    EXPECT_EQ(SqlText::quoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    EXPECT_TRUE(SqlText::isPlainIdentifier(QStringLiteral("temp_meals2")));
    EXPECT_FALSE(SqlText::isPlainIdentifier(QStringLiteral("2x")));
    EXPECT_FALSE(SqlText::isPlainIdentifier(QStringLiteral("a b")));
}

class SqlTextUse : public DbTest {};

// Each awkward value goes through SQL unchanged, and a LIKE search for it finds exactly the
// rows that contain it.
TEST_F(SqlTextUse, AwkwardValuesRoundTripAndAreFoundExactly)
{
    Database db;
    ASSERT_TRUE(db.open(path("t.dat"), OpenMode::CreateIfMissing).ok());
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE foods (id INTEGER PRIMARY KEY, MealDesc TEXT COLLATE NOCASE)")));
    // Some values are near misses: an unescaped _ would let low_fat match lowXfat too.
    const QStringList values = {
        QStringLiteral("Mom's \"best\" pie"), QStringLiteral("100% juice"), QStringLiteral("low_fat"),
        QStringLiteral("back\\slash"),       QStringLiteral("Calories"),   QStringLiteral("plain"),
        QStringLiteral("1000 juice"),         QStringLiteral("lowXfat"),    QStringLiteral("backslash"),
        QStringLiteral("'; DROP TABLE foods; --"),
    };
    for (const QString& v : values)
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO foods (MealDesc) VALUES (?)"), {v}));
    const QStringList needles = {QStringLiteral("'"),  QStringLiteral("\""), QStringLiteral("%"),
                                 QStringLiteral("_"),  QStringLiteral("\\"), QStringLiteral("Calories"),
                                 QStringLiteral("--")};
    for (const QString& needle : needles) {
        const auto found = db.query(QStringLiteral("SELECT MealDesc FROM foods WHERE ") + SqlText::likeCondition(QStringLiteral("MealDesc")),
                                    {SqlText::likeContains(needle)});
        ASSERT_TRUE(found) << db.lastError().text().toStdString();
        QStringList got;
        for (const auto& row : found->rows)
            got.append(row[0].toString());
        QStringList expected;
        for (const QString& v : values) {
            // SQLite's LIKE ignores the case of ASCII letters, so the expectation must as well.
            if (v.contains(needle, Qt::CaseInsensitive))
                expected.append(v);
        }
        // The order is compared too: the query has no ORDER BY and scans the table in id order,
        // which is the order of insertion.
        EXPECT_EQ(got, expected) << needle.toStdString();
    }
    for (const QString& v : values)
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM foods WHERE MealDesc = ?"), {v}).toInt(), 1) << v.toStdString();
    EXPECT_TRUE(db.tableExists(QStringLiteral("foods")));
}
