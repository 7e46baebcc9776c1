#include "EntryFixture.h"

#include "core/MainDb.h"
#include "platform/Database.h"

#include "entry/EntryState.h"
#include "entry/FoodLabelOrder.h"
#include "entry/RowLayouts.h"
#include "entry/RowWriter.h"
#include "profiles/PasswordHash.h"

using entry::AddRecBuffer;
using entry::RecordKind;
using entry::rowLayout;
using testentry::EntryTest;
using Kind = platform::ColumnInfo::Kind;

namespace {

class RowLayoutsTest : public EntryTest {
protected:
    entry::LayoutContext context{"5", false, 0xFFE0C0};
};

QStringList fieldsOf(const entry::NewRow& row)
{
    QStringList names;
    for (const auto& field : row.fields)
        names << field.first;
    return names;
}

} // namespace

TEST_F(RowLayoutsTest, TheFoodLabelOrder)
{
    EXPECT_EQ(entry::foodLabelField(1), "Calories");
    EXPECT_EQ(entry::foodLabelField(2), "CalFromFat");
    EXPECT_EQ(entry::foodLabelField(10), "Carbs");
    EXPECT_EQ(entry::foodLabelField(24), "CalFromProtein");
    EXPECT_EQ(entry::foodLabelField(27), "CalFromProteinPct");
    EXPECT_EQ(entry::foodLabelField(33), "NetCarbs");
    EXPECT_EQ(entry::foodLabelField(35), "TransFat");
    EXPECT_EQ(entry::foodLabelField(36), "");
    QSet<QString> all;
    for (int box = 1; box <= 35; ++box)
        all << entry::foodLabelField(box);
    EXPECT_EQ(all.size(), 35) << "every nutrient once";
    for (int id : {1, 28, 29, 30, 31, 32, 33, 34, 35})
        EXPECT_EQ(entry::foodLabelBoxOf(id), id) << "box and id agree";
    EXPECT_EQ(entry::foodLabelBoxOf(2), 10);
}

TEST_F(RowLayoutsTest, EachLayoutReadsOnlyItsOwnElements)
{
    AddRecBuffer v{};
    for (int i = 0; i < entry::AddRecValueCount; ++i)
        v[i] = QString("left over %1").arg(i);
    v[0] = "3/5/2024";
    v[1] = "A note";
    const entry::NewRow note = rowLayout(RecordKind::Notes, v, context);
    EXPECT_EQ(fieldsOf(note), (QStringList{"PersonID", "ThisDate", "Notes"}));
    EXPECT_EQ(note.table, "notes");
    EXPECT_EQ(note.idField, "RecordID");
    EXPECT_EQ(note.personId, "5");

    const entry::NewRow recipe = rowLayout(RecordKind::Recipes, v, context);
    EXPECT_EQ(fieldsOf(recipe), (QStringList{"MealDesc", "Amount", "RecordTypeID", "MealGroupID"}));
    EXPECT_EQ(recipe.value("RecordTypeID"), QVariant(0));
    EXPECT_EQ(recipe.value("MealGroupID"), QVariant(24));
    EXPECT_EQ(recipe.personId, "0") << "a catalogue id counts over the whole table";

    context.planned = true;
    const entry::NewRow activity = rowLayout(RecordKind::Activities, v, context);
    EXPECT_EQ(activity.value("IsPlanned"), QVariant(true));
    EXPECT_EQ(fieldsOf(activity).size(), 10);
}

TEST_F(RowLayoutsTest, NutrientsTakeTheirPatternTargetsMayBeEmpty)
{
    AddRecBuffer v{};
    v[0] = "Set";
    for (int e = 2; e <= 36; ++e)
        v[e] = QString();
    v[2] = "1999.5";   // Calories, pattern 0
    v[4] = "0";        // Fat
    v[12] = "1.23456"; // Fiber, pattern 0.000
    v[9] = "salty";    // Sodium: no number goes on unchanged
    const entry::NewRow set = rowLayout(RecordKind::NutritionTargets, v, context);
    EXPECT_EQ(set.value("Calories"), QVariant("2000"));
    EXPECT_EQ(set.value("Fat"), QVariant("0.00")) << "0 is a target";
    EXPECT_EQ(set.value("Fiber"), QVariant("1.235"));
    EXPECT_TRUE(set.value("Protein").isNull()) << "empty is no target";
    EXPECT_EQ(set.value("Sodium"), QVariant("salty"));
    EXPECT_FALSE(fieldsOf(set).contains("MealGroupID")) << "element 1 is not read";

    const entry::NewRow food = rowLayout(RecordKind::MealsList, v, context);
    EXPECT_EQ(food.value("Protein"), QVariant(QString())) << "a food writes every nutrient";
    EXPECT_EQ(food.value("RecordTypeID"), QVariant(2));
}

TEST_F(RowLayoutsTest, EmptyExerciseCountsKeepTheirDefaults)
{
    AddRecBuffer v{};
    v[0] = "Swim";
    v[1] = "30";
    v[3] = "";
    v[5] = "";
    v[6] = "12";
    QStringList fields = fieldsOf(rowLayout(RecordKind::ActivitiesList, v, context));
    EXPECT_FALSE(fields.contains("Calories"));
    EXPECT_FALSE(fields.contains("Sets"));
    EXPECT_TRUE(fields.contains("Reps"));
    v[3] = "250";
    EXPECT_EQ(rowLayout(RecordKind::ActivitiesList, v, context).value("Calories"), QVariant("250"));
}

TEST_F(RowLayoutsTest, AProfilesPasswordIsHashedAnEmptyOneStaysEmpty)
{
    AddRecBuffer v{};
    v[5] = "Secret";
    const QString stored = rowLayout(RecordKind::People, v, context).value("Password").toString();
    EXPECT_TRUE(profiles::verifyPassword("secret", stored));
    EXPECT_EQ(rowLayout(RecordKind::People, v, context).value("BackColor"), QVariant(0xFFE0C0));
    v[5] = "";
    EXPECT_TRUE(rowLayout(RecordKind::People, v, context).value("Password").isNull());
}

TEST_F(RowLayoutsTest, ValuesAreConvertedAsTheColumnsTakeThem)
{
    struct Case {
        Kind kind;
        QVariant given;
        std::optional<QVariant> stored;
    };
    const QList<Case> cases{
        {Kind::Integer, "12.5", QVariant(12LL)},
        {Kind::Integer, "13.5", QVariant(14LL)},
        {Kind::Integer, 539.6, QVariant(540LL)},
        {Kind::Integer, "", QVariant()},
        {Kind::Integer, "abc", std::nullopt},
        {Kind::Integer, "1e300", std::nullopt},
        {Kind::Real, "1,234.5", QVariant(1234.5)},
        {Kind::Real, "x", std::nullopt},
        {Kind::Date, "3/5/2024", QVariant(QDate(2024, 3, 5))},
        {Kind::Date, QDate(2024, 1, 2), QVariant(QDate(2024, 1, 2))},
        {Kind::Date, "2/30/2024", std::nullopt},
        {Kind::Date, "", QVariant()},
        {Kind::Text, "", QVariant(QString(""))},
        {Kind::Text, "as typed ", QVariant("as typed ")},
        {Kind::Boolean, true, QVariant(true)},
        {Kind::Integer, QVariant(), QVariant()},
    };
    for (const Case& c : cases) {
        const std::optional<QVariant> stored = entry::columnValue(c.kind, c.given);
        EXPECT_EQ(stored.has_value(), c.stored.has_value()) << c.given.toString().toStdString();
        if (stored && c.stored) {
            EXPECT_EQ(*stored, *c.stored) << c.given.toString().toStdString();
        }
    }
}

TEST_F(RowLayoutsTest, TheWriterTakesTheIdInItsTransaction)
{
    entry::NewRow link;
    link.table = "links";
    link.idField = "LinkID";
    link.set("Description", "One");
    link.set("Rank", "3");
    const entry::WriteResult first = entry::writeNewRow(link);
    ASSERT_TRUE(first.ok) << qPrintable(first.error);
    EXPECT_EQ(first.id, 11);
    const entry::WriteResult second = entry::writeNewRow(link);
    EXPECT_EQ(second.id, 12) << "each write sees the one before";

    link.set("NoSuchField", 1);
    const entry::WriteResult unknown = entry::writeNewRow(link);
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(unknown.error, "Item not found in this collection: NoSuchField");
    EXPECT_EQ(scalar("SELECT Count(*) FROM links").toInt(), 12);
    EXPECT_FALSE(core::MainDB().inTransaction()) << "nothing left open";
}
