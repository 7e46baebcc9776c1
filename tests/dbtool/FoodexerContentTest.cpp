// The shipped food update database: its batches of new foods and its description fixes.
#include "DbToolTestSupport.h"
#include "ShippedFile.h"

#include "dbtool/NutrientColumns.h"

#include <gtest/gtest.h>

using namespace dbtool;
using namespace dbtool::test;

namespace {

// The batch selections by marker, with the food whose presence shows the batch was added.
struct Batch {
    const char* marker;
    const char* markerFood;
    const char* selection;
};

const Batch kBatches[] = {
    {"", "16098B", "SELECT meals_list.* FROM meals_list WHERE ((meals_list.MealID) >= 7000) ORDER BY meals_list.MealID"},
    {"2.6", "SD001", "SELECT meals_list.* FROM meals_list WHERE ((meals_list.MealID) >= 12581) ORDER BY meals_list.MealID"},
    {"2.7", "FF644", "SELECT meals_list.* FROM meals_list ORDER BY meals_list.MealID"},
};

class FoodexerContent : public ::testing::Test {
protected:
    FoodexerContent() { m_db.attach(QStringLiteral("tlg2x.dat"), QStringLiteral("list")); }

    qint64 count(const char* selection)
    {
        return m_db.integer(QStringLiteral("SELECT count(*) FROM (%1)").arg(QLatin1String(selection)));
    }

    ShippedFile m_db {QStringLiteral("foodexer1.dat")};
};

} // namespace

TEST_F(FoodexerContent, EveryBatchSelectionReturnsRows)
{
    const qint64 since7000 = count(kBatches[0].selection);
    const qint64 since12581 = count(kBatches[1].selection);
    const qint64 all = count(kBatches[2].selection);
    // Each older batch holds foods that the newer selections leave out.
    EXPECT_GT(since12581, 0);
    EXPECT_GT(since7000, since12581);
    EXPECT_GT(all, since7000);
    EXPECT_GE(all, 60);
    EXPECT_LE(all, 100);
}

TEST_F(FoodexerContent, EachMarkerFoodIsInItsOwnBatchAndInTheCurrentList)
{
    for (const Batch& batch : kBatches) {
        SqliteStatement inBatch = m_db.prepare(
            QStringLiteral("SELECT count(*) FROM (%1) WHERE USDANum = ?").arg(QLatin1String(batch.selection)));
        inBatch.bind(1, QString::fromLatin1(batch.markerFood));
        ASSERT_TRUE(inBatch.step());
        EXPECT_EQ(inBatch.integer(0), 1) << "marker \"" << batch.marker << "\"";

        // A current file already holds the batch, so the import stops at its presence check.
        SqliteStatement current
            = m_db.prepare(QStringLiteral("SELECT count(*) FROM list.meals_list WHERE USDANum = ?"));
        current.bind(1, QString::fromLatin1(batch.markerFood));
        ASSERT_TRUE(current.step());
        EXPECT_EQ(current.integer(0), 1) << batch.markerFood;
    }
}

TEST_F(FoodexerContent, FoodsAreThoseOfTheCurrentListUnderTheirOwnIds)
{
    QStringList columns = m_db.column("SELECT name FROM pragma_table_info('meals_list') ORDER BY cid");
    ASSERT_EQ(columns, m_db.column("SELECT name FROM pragma_table_info('meals_list', 'list') ORDER BY cid"));
    columns.removeAll(QStringLiteral("MealID"));
    const QString list = columns.join(QStringLiteral(", "));
    EXPECT_EQ(m_db.column(QStringLiteral("SELECT USDANum FROM (SELECT %1 FROM main.meals_list EXCEPT "
                                         "SELECT %1 FROM list.meals_list)")
                              .arg(list)),
              QStringList());
    EXPECT_EQ(m_db.column("SELECT USDANum FROM main.meals_list GROUP BY USDANum HAVING count(*) > 1"), QStringList());
    EXPECT_EQ(m_db.integer("SELECT count(*) FROM main.meals_list WHERE RecordTypeID <> 1"), 0);
}

TEST_F(FoodexerContent, DescriptionFixesGiveTheCurrentTextOfFoodsOfTheList)
{
    // A current file already has the corrected texts: applying the fixes to it changes nothing.
    EXPECT_GE(m_db.integer("SELECT count(*) FROM meals_list_updates"), 3);
    EXPECT_EQ(m_db.column("SELECT u.USDANum FROM meals_list_updates AS u WHERE (SELECT count(*) FROM "
                          "list.meals_list AS m WHERE m.USDANum = u.USDANum AND m.MealDesc = u.MealDesc "
                          "COLLATE BINARY) <> 1"),
              QStringList());
    EXPECT_EQ(m_db.integer("SELECT count(*) FROM meals_list_updates WHERE instr(MealDesc, char(34)) > 0"), 0);
}
