// The two sample profiles: their journals are in the live tables and, the same, in the sample
// tables that restore them.
#include "DbToolTestSupport.h"
#include "ShippedFile.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dbtool;
using namespace dbtool::test;

namespace {

const char* const kJournalTables[] = {"weight_loss", "meals", "activities", "notes", "measurements"};

class SampleContent : public ::testing::Test {
protected:
    // The sample table's columns, which the live table has as well (it may have more).
    QString sampleColumns(const QString& table)
    {
        SqliteStatement query = m_db.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
        query.bind(1, table + QStringLiteral("_sample"));
        QStringList columns;
        while (query.step())
            columns << query.text(0);
        return columns.join(QStringLiteral(", "));
    }

    ShippedFile m_db {QStringLiteral("tlg2x.dat")};
};

} // namespace

TEST_F(SampleContent, TheTwoSampleProfilesExist)
{
    EXPECT_EQ(m_db.column("SELECT PersonID FROM people ORDER BY PersonID"), QStringList({"-2", "-1"}));
}

TEST_F(SampleContent, SampleTablesEqualTheProfilesLiveRows)
{
    for (const char* name : kJournalTables) {
        const QString table = QLatin1String(name);
        const QString columns = sampleColumns(table);
        ASSERT_FALSE(columns.isEmpty()) << name;
        const QString live
            = QStringLiteral("SELECT %1 FROM %2 WHERE PersonID IN (-2, -1)").arg(columns, table);
        const QString sample = QStringLiteral("SELECT %1 FROM %2_sample").arg(columns, table);
        EXPECT_EQ(m_db.integer(QStringLiteral("SELECT count(*) FROM (%1 EXCEPT %2)").arg(live, sample)), 0) << name;
        EXPECT_EQ(m_db.integer(QStringLiteral("SELECT count(*) FROM (%1 EXCEPT %2)").arg(sample, live)), 0) << name;
        EXPECT_EQ(m_db.integer(QStringLiteral("SELECT count(*) FROM (%1)").arg(live)),
                  m_db.integer(QStringLiteral("SELECT count(*) FROM (%1)").arg(sample)))
            << name;
        EXPECT_EQ(m_db.integer(QStringLiteral("SELECT count(*) FROM %1 WHERE PersonID NOT IN (-2, -1)").arg(table)), 0)
            << name;
    }
}

TEST_F(SampleContent, EachProfileKeepsAJournal)
{
    for (const char* name : kJournalTables) {
        EXPECT_EQ(m_db.column(QStringLiteral("SELECT DISTINCT PersonID FROM %1_sample ORDER BY PersonID")
                                  .arg(QLatin1String(name))),
                  QStringList({"-2", "-1"}))
            << name;
    }
    EXPECT_EQ(m_db.integer("SELECT count(*) FROM meals WHERE IsPlanned <> 0"), 0);
    EXPECT_EQ(m_db.integer("SELECT count(*) FROM activities WHERE IsPlanned <> 0"), 0);
}

TEST_F(SampleContent, WeightLossIsThePreviousWeighInLessThisOne)
{
    SqliteStatement query = m_db.prepare(QStringLiteral(
        "SELECT PersonID, ThisDate, ThisLoss, "
        "coalesce(lag(ThisWeight) OVER (PARTITION BY PersonID ORDER BY ThisDate) - ThisWeight, 0) "
        "FROM weight_loss_sample"));
    QStringList wrong;
    while (query.step()) {
        if (std::abs(query.real(2) - query.real(3)) > 0.005 + 1e-9)
            wrong << QStringLiteral("%1 %2").arg(query.integer(0)).arg(query.text(1));
    }
    EXPECT_EQ(wrong, QStringList());
}
