// The build command as a whole: reproducible output, loud failures, no half-written files.
#include "DbToolTestSupport.h"

#include "dbtool/ShippedBuilder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace dbtool;
using namespace dbtool::test;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The message of the build's failure, or "" when it succeeds.
QString buildError(const QString& dataDir, const QString& outDir)
{
    try {
        ShippedBuilder(dataDir, outDir).run();
    } catch (const BuildError& error) {
        return error.message();
    }
    return {};
}

const QByteArray kFoodHeader
    = "MealID,USDANum,MealDesc,MealGroupID,Amount,Grams,GIValue,Calories,Carbs,Fat,Protein,Fiber,Sugar,SatFat,MonoFat,"
      "PolyFat,TransFat,Cholesterol,Calcium,Iron,Sodium,Potassium,Zinc,VitaminA,VitaminE,VitaminB6,VitaminB12,VitaminC,"
      "Alcohol,SugarAlcohols\n";

// A food line from its first nine fields (up to Carbs); the other nutrients are left empty.
QByteArray food(const QByteArray& firstNine) { return firstNine + QByteArray(21, ',') + '\n'; }

QByteArray foodRow(const char* id, const char* code)
{
    return food(QByteArray(id) + ',' + code + ",Test food,8,1 cup,100,,50,10");
}

} // namespace

TEST(Build, GivesTheSameBytesInAnyFolderAndMatchesTheShippedFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath("first");
    const QString second = dir.filePath("second/nested");
    ShippedBuilder(sourceDataDir(), first).run();
    ShippedBuilder(sourceDataDir(), second).run();
    for (const char* name : {"tlg2x.dat", "foodexer1.dat"}) {
        const QByteArray built = bytesOf(QDir(first).filePath(QLatin1String(name)));
        ASSERT_FALSE(built.isEmpty()) << name;
        EXPECT_TRUE(built == bytesOf(QDir(second).filePath(QLatin1String(name)))) << name;
        EXPECT_TRUE(built == bytesOf(QDir(shippedDir()).filePath(QLatin1String(name)))) << name;
        EXPECT_EQ(built.mid(16, 2), QByteArray("\x10\x00", 2)) << name << ": page size 4096";
    }
    EXPECT_EQ(QDir(first).entryList(QDir::Files), QStringList({"foodexer1.dat", "tlg2x.dat"}));
}

TEST(Build, WorksWithoutTheContentOfOtherSources)
{
    // Only the schema and the reference rows: foods, exercises, samples and updates are skipped.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fixture = makeFixtureData(dir.path());
    for (const char* part : {"foods", "samples", "foodexer"})
        QDir(QDir(fixture).filePath(QLatin1String(part))).removeRecursively();
    QFile::remove(QDir(fixture).filePath("exercises.csv"));
    for (const char* rows : {"people", "meal_groups", "nutrition_targets"})
        QFile::remove(QDir(fixture).filePath(QStringLiteral("rows/%1.csv").arg(QLatin1String(rows))));

    EXPECT_EQ(buildError(fixture, dir.filePath("out")), QString());
    SqliteDb db(dir.filePath("out/tlg2x.dat"));
    EXPECT_EQ(integer(db, "SELECT count(*) FROM meals_list"), 0);
    EXPECT_EQ(integer(db, "SELECT count(*) FROM nutrients"), 36);
    SqliteDb foodexer(dir.filePath("out/foodexer1.dat"));
    EXPECT_EQ(integer(foodexer, "SELECT count(*) FROM meals_list"), 0);
}

TEST(Build, MalformedInputFailsNamingTheFileAndLine)
{
    const struct {
        const char* file;
        QByteArray content;
        const char* expected;
    } cases[] = {
        {"rows/meal_groups.csv", "MealGroupID,MealGroupDescription\n8,Fru\"its\n",
         "meal_groups.csv:2: quote inside an unquoted field"},
        {"rows/people.csv", "PersonID,Nickname\n-2,Sam\n",
         "people.csv:1: unknown column \"Nickname\" of table people"},
        {"rows/people.csv", "PersonID,Goal\n-2,150\n-1,heavy\n",
         "people.csv:3: Goal \"heavy\" is not a number"},
        {"rows/people.csv", "PersonID,BirthDate\n-2,5/1/1970\n",
         "people.csv:2: BirthDate \"5/1/1970\" is not a date YYYY-MM-DD"},
        {"rows/nutrition_targets.csv", "TargetID,TargetDesc\n300,Too big\n",
         "nutrition_targets.csv:2: cannot add the row to nutrition_targets: CHECK constraint failed"},
        {"rows/nonsense.csv", "A\n1\n",
         "nonsense.csv:1: no table named \"nonsense\""},
        {"foods/03-more.csv", kFoodHeader + foodRow("3", "FR001"),
         "03-more.csv:2: duplicate USDANum \"FR001\" (first at "},
        {"foods/03-more.csv", kFoodHeader + foodRow("5001", "FR999"),
         "03-more.csv:2: duplicate MealID 5001 (first at "},
        {"foods/03-more.csv", kFoodHeader + foodRow("3", "FR002") + foodRow("4", "fr002"),
         "03-more.csv:3: duplicate USDANum \"fr002\""},
        {"foods/03-more.csv", "MealID,USDANum\n3,FR002\n",
         "03-more.csv:1: missing column \"MealDesc\""},
        {"foods/03-more.csv", kFoodHeader + food("3,FR002,Test,99,1 cup,100,,50,10"),
         "03-more.csv:2: unknown MealGroupID 99"},
        {"foods/03-more.csv", kFoodHeader + food("3,FR002,Test,8,1 cup,0,,50,10"),
         "03-more.csv:2: Grams must be above 0"},
        {"foods/03-more.csv", kFoodHeader + food("3,FR002,\"Pizza, 12\"\" round\",8,1 slice,100,,50,10"),
         "03-more.csv:2: MealDesc holds a double quote"},
        {"foods/03-more.csv", kFoodHeader + food("3,FR002,Test,8,1 cup,100,,50,-1"),
         "03-more.csv:2: Carbs is below 0"},
        {"exercises.csv", "ActivityID,ActivityDesc,MET,Duration,Amount,Pace,Sets,Reps\n1,A,3,30,,,,\n1,B,3,30,,,,\n",
         "exercises.csv:3: duplicate ActivityID 1"},
        {"samples/meals.csv",
         "PersonID,RecordID,ThisDate,MealTypeID,USDANum,Amount,Notes\n-2,1,2024-01-01,1,XX999,1,\n",
         "meals.csv:2: unknown food code USDANum \"XX999\""},
        {"samples/meals.csv",
         "PersonID,RecordID,ThisDate,MealTypeID,USDANum,Amount,Notes\n"
         "-2,1,2024-01-01,1,FR001,1,\n-2,1,2024-01-02,1,FR001,1,\n",
         "meals.csv:3: cannot add the row: UNIQUE constraint failed"},
        {"samples/meals.csv",
         "PersonID,RecordID,ThisDate,MealTypeID,USDANum,Amount,Notes\n-5,1,2024-01-01,1,FR001,1,\n",
         "meals.csv:2: cannot add the row: FOREIGN KEY constraint failed"},
        {"samples/activities.csv",
         "PersonID,RecordID,ThisDate,ActivityID,Duration,Amount,Pace,Sets,Reps,Notes\n-2,1,2024-01-01,77,30,,,,,\n",
         "activities.csv:2: unknown ActivityID 77"},
        {"samples/weight_loss.csv", "PersonID,ThisDate,ThisWeight\n-2,2024-01-01,180\n-2,2024-01-01,179\n",
         "weight_loss.csv:3: a second weigh-in for the same profile and day"},
        {"samples/diary.csv", "A\n1\n",
         "diary.csv: not a sample journal file"},
        {"foodexer/meals_list.csv", "MealID,USDANum\n12581,ZZ000\n",
         "meals_list.csv:2: unknown food code USDANum \"ZZ000\""},
        {"foodexer/meals_list.csv", "MealID,USDANum\n12581,FR001\n12581,SD001\n",
         "meals_list.csv:3: duplicate MealID 12581 (first at line 2)"},
        {"foodexer/meals_list.csv", "MealID,USDANum\n12581,FR001\n12582,FR001\n",
         "meals_list.csv:3: duplicate USDANum \"FR001\" (first at line 2)"},
        {"foodexer/meals_list_updates.csv", "USDANum,MealDesc\nFR001,Fine\nSD001,\"Bar, 2\"\" long\"\n",
         "meals_list_updates.csv:3: MealDesc holds a double quote"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString data = makeFixtureData(dir.path());
        writeFile(data, QLatin1String(c.file), c.content);
        const QString out = dir.filePath("out");
        const QString message = buildError(data, out);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.expected))) << c.file << ": " << message.toStdString();
        EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty()) << c.file << ": left files behind";
    }
}

TEST(Build, AFailedBuildKeepsTheFilesOfTheLastGoodOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString data = makeFixtureData(dir.path());
    const QString out = dir.filePath("out");
    ShippedBuilder(data, out).run();
    const QByteArray main = bytesOf(QDir(out).filePath("tlg2x.dat"));
    const QByteArray foodexer = bytesOf(QDir(out).filePath("foodexer1.dat"));

    // The main file builds, the update file does not: neither is replaced.
    writeFile(data, "samples/notes.csv", "PersonID,RecordID,ThisDate,Notes\n-2,1,2024-01-01,changed\n");
    writeFile(data, "foodexer/meals_list.csv", "MealID,USDANum\n1,NOPE\n");
    EXPECT_FALSE(buildError(data, out).isEmpty());

    EXPECT_TRUE(bytesOf(QDir(out).filePath("tlg2x.dat")) == main);
    EXPECT_TRUE(bytesOf(QDir(out).filePath("foodexer1.dat")) == foodexer);
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList({"foodexer1.dat", "tlg2x.dat"}));
}

TEST(Build, TheCommandExitsNonZeroWithTheMessage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString data = makeFixtureData(dir.path());
    writeFile(data, "exercises.csv", "ActivityID,ActivityDesc,MET,Duration,Amount,Pace,Sets,Reps\nx,A,3,30,,,,\n");

    QProcess tool;
    tool.start(QStringLiteral(TRIMLOG_DBTOOL_PATH), {"build", data, dir.filePath("out")});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(tool.readAllStandardError()).startsWith("dbtool: "));

    QProcess good;
    good.start(QStringLiteral(TRIMLOG_DBTOOL_PATH),
               {"build", makeFixtureData(dir.filePath("ok")), dir.filePath("ok/out")});
    ASSERT_TRUE(good.waitForFinished(60000));
    EXPECT_EQ(good.exitCode(), 0) << good.readAllStandardError().toStdString();

    QProcess usage;
    usage.start(QStringLiteral(TRIMLOG_DBTOOL_PATH), {"unknown"});
    ASSERT_TRUE(usage.waitForFinished(60000));
    EXPECT_EQ(usage.exitCode(), 2);
    EXPECT_TRUE(usage.readAllStandardError().contains("dbtool build <data-dir> <out-dir>"));
}
