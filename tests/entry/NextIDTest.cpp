#include "EntryFixture.h"

#include "core/Logs.h"
#include "core/NextID.h"
#include "platform/Database.h"

using core::GetNextID;
using core::GetNextIDExt;
using testentry::EntryTest;

namespace {

class NextIDTest : public EntryTest {};

} // namespace

TEST_F(NextIDTest, EmptyCataloguesStartAtOne)
{
    for (const char* table : {"meals_list", "links", "activities_list"}) {
        exec(QString("DELETE FROM %1").arg(table));
        EXPECT_EQ(GetNextID(table, "0"), "1") << table;
    }
}

TEST_F(NextIDTest, JournalIdsCountWithinTheProfile)
{
    ASSERT_GT(scalar("SELECT Count(*) FROM notes WHERE PersonID = -2").toInt(), 0);
    EXPECT_EQ(GetNextID("notes", "5"), "1") << "other profiles' notes do not count";
    exec("INSERT INTO notes (PersonID, RecordID, ThisDate) VALUES (5, 12, '2024-01-01'), (5, 3, '2024-01-02')");
    exec("INSERT INTO notes (PersonID, RecordID, ThisDate) VALUES (-1, 400, '2024-01-01')");
    EXPECT_EQ(GetNextID("notes", "5"), "13");
    const QString sample = scalar("SELECT Max(RecordID) + 1 FROM notes WHERE PersonID = -2").toString();
    EXPECT_EQ(GetNextID("notes", "-2"), sample);
    for (const char* table : {"meals", "measurements", "activities", "other_daily_data"})
        EXPECT_EQ(GetNextID(table, "5"), "1") << table;
}

TEST_F(NextIDTest, ProfilesCountEveryRowTheSamplesToo)
{
    exec("DELETE FROM people WHERE PersonID > 0");
    exec("INSERT INTO people (PersonID, PersonName) VALUES (4, 'Lee')");
    EXPECT_EQ(GetNextID("people", "0"), "5");
    exec("DELETE FROM people WHERE PersonID > 0");
    EXPECT_EQ(GetNextID("people", "0"), "0") << "the largest of -2 and -1, plus one";
}

TEST_F(NextIDTest, CatalogueIdsCountTheWholeTable)
{
    const QString next = scalar("SELECT Max(MealID) + 1 FROM meals_list").toString();
    EXPECT_EQ(GetNextID("meals_list", "0"), next);
    EXPECT_EQ(GetNextID("links", "0"), "11");
    EXPECT_EQ(GetNextID("activities_list", "7"),
              scalar("SELECT Max(ActivityID) + 1 FROM activities_list").toString()) << "the person id is ignored";
}

TEST_F(NextIDTest, TargetSetsFillTheNumbersBelowTenFirst)
{
    struct Case {
        QList<int> ids;
        QString next;
    };
    const QList<Case> cases{
        {{1, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 30}, "2"},
        {{1, 2, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 30}, "3"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 30}, "31"},
        {{10, 11, 20, 30}, "31"},
        {{1, 2, 5}, "6"},
        // Set 1 is the reference set the chooser never lists: an empty table starts at 2.
        {{}, "2"},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM nutrition_targets");
        QStringList held;
        for (int id : c.ids)
            held << QString::number(id);
        if (!held.isEmpty())
            exec(QString("INSERT INTO nutrition_targets (TargetID) VALUES (%1)").arg(held.join("), (")));
        EXPECT_EQ(GetNextID("nutrition_targets", "0"), c.next) << qPrintable(held.join(','));
    }
}

TEST_F(NextIDTest, UnknownTableNamesGiveOne)
{
    EXPECT_EQ(GetNextID("Notes", "-2"), "1") << "names compare exactly";
    EXPECT_EQ(GetNextID("recipe_detail", "0"), "1");
    EXPECT_EQ(GetNextID("notes; DROP TABLE notes", "0"), "1");
    EXPECT_TRUE(errorLog().isEmpty());
}

TEST_F(NextIDTest, TwoCallsWithoutAnInsertGiveTheSameId)
{
    EXPECT_EQ(GetNextID("links", "0"), GetNextID("links", "0"));
}

TEST_F(NextIDTest, AnotherDatabaseKnowsItsOwnTables)
{
    platform::Database other;
    ASSERT_TRUE(other.open(folders.dataDir() + "/other.dat", platform::OpenMode::CreateIfMissing).ok());
    ASSERT_TRUE(other.execute("CREATE TABLE meals_list (MealID INTEGER PRIMARY KEY, MealDesc TEXT)"));
    EXPECT_EQ(GetNextIDExt("meals_list", "0", other), "1");
    ASSERT_TRUE(other.execute("INSERT INTO meals_list (MealID, MealDesc) VALUES (41, 'x')"));
    EXPECT_EQ(GetNextIDExt("meals_list", "0", other), "42");
    EXPECT_EQ(GetNextIDExt("other_daily_data", "5", other), "1") << "not a table of another file";
    EXPECT_EQ(GetNextIDExt("notes", "5", other), "1") << "a missing table";
}
