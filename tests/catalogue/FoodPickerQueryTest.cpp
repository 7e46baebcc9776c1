#include <gtest/gtest.h>

#include "catalogue/FoodSearch.h"
#include "catalogue/FoodListQuery.h"
#include "catalogue/FoodSearch.h"
#include "catalogue/PickedFood.h"
#include "core/MainDb.h"
#include "journal/NutrientLoaders.h"
#include "journal/NutrientModel.h"
#include "platform/Database.h"
#include "platform/Recordset.h"
#include "support/MainDbCopy.h"
#include "support/TempFolders.h"

#include <algorithm>

using namespace catalogue;
using core::MainDB;

namespace {

QStringList descriptions(const SqlQuery& query)
{
    QStringList found;
    platform::Recordset rs(MainDB(), query.text, query.params, platform::Recordset::Type::Snapshot);
    EXPECT_TRUE(rs.isOpen()) << rs.lastError().text().toStdString();
    for (int row = 0; row < rs.recordCount(); ++row)
        found.append(rs.valueAt(row, rs.fieldIndex(QStringLiteral("MealDesc"))).toString());
    return found;
}

// A copy of the shipped data file with a few foods of the user's own and a recipe.
class FoodPickerQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openMainDbCopy());
        ASSERT_TRUE(journal::LoadNutrientList());
        ASSERT_TRUE(journal::FillSelectedNutrientsArray());
        addFood(90001, "Zesty 100% bran_mix \"crunch\"", 2, 5, 200);
        addFood(90002, "Aunt's apple pie", 2, 5, 350);
        addFood(90003, "Qwix chili (1 Serv)", 3, 24, 160);
        addFood(90004, "Qwix chili", 0, 24, 640);
    }

    void addFood(int id, const char* name, int kind, int group, double calories)
    {
        ASSERT_TRUE(MainDB().execute("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, "
                                     "RecordTypeID) VALUES (?, ?, ?, '1 serving', ?, ?)",
                                     {id, QString::fromUtf8(name), group, calories, kind}));
    }

    int count(const QString& sql) { return MainDB().scalar(sql).toInt(); }

    testsupport::TempFolders folders;
};

} // namespace

TEST_F(FoodPickerQueryTest, ListQueryTextFollowsTheChoices)
{
    const QDate today(2026, 3, 9);
    FoodListChoice choice;
    EXPECT_EQ(foodListQuery(choice, today, "1").text,
              "SELECT meals_list.*, CASE WHEN meals_list.RecordTypeID = 3 THEN '1 serving' ELSE meals_list.Amount END "
              "AS ServingsShown FROM meals_list WHERE ((meals_list.RecordTypeID) <> 0) "
              "ORDER BY meals_list.RecordTypeID DESC, meals_list.MealDesc ASC ;");
    choice.forRecipe = true;
    EXPECT_EQ(foodListQuery(choice, today, "1").text,
              "SELECT meals_list.*, CASE WHEN meals_list.RecordTypeID = 3 THEN '1 serving' ELSE meals_list.Amount END "
              "AS ServingsShown FROM meals_list WHERE (((meals_list.RecordTypeID) <> 0) AND "
              "((meals_list.RecordTypeID) <> 3)) ORDER BY meals_list.RecordTypeID DESC, meals_list.MealDesc ASC ;");

    choice = {MyFoods, 5, "-Calories", false};
    const SqlQuery mine = foodListQuery(choice, today, "1");
    EXPECT_EQ(mine.text, "SELECT meals_list.*, CASE WHEN meals_list.RecordTypeID = 3 THEN '1 serving' ELSE "
                         "meals_list.Amount END AS ServingsShown FROM meals_list WHERE ((meals_list.RecordTypeID) = ?) AND "
                         "((meals_list.MealGroupID) = ?) ORDER BY meals_list.Calories DESC, meals_list.MealDesc ASC ;");
    EXPECT_EQ(mine.params.positional(), (QVariantList{2, 5}));
    EXPECT_EQ(descriptions(mine), (QStringList{"Aunt's apple pie", "Zesty 100% bran_mix \"crunch\""}));

    // A sort key that is no nutrient column never reaches the text: it sorts by description.
    choice.sortKey = "MealDesc; DROP TABLE meals";
    EXPECT_TRUE(foodListQuery(choice, today, "1").text.endsWith("ORDER BY meals_list.RecordTypeID DESC, "
                                                                "meals_list.MealDesc ASC ;"));
}

TEST_F(FoodPickerQueryTest, ListKindsAndGroupsSelectTheirFoods)
{
    const QDate today(2026, 3, 9);
    const auto listed = [&](int kind, int group) {
        return descriptions(foodListQuery({kind, group, "0", false}, today, "1"));
    };
    const int preLoaded = count("SELECT count(*) FROM meals_list WHERE RecordTypeID = 1");
    EXPECT_EQ(preLoaded, 1675);
    EXPECT_EQ(listed(AllFoodLists, AllFoodGroups).size(), preLoaded + 3);
    // Recipes first, then the user's foods, then the pre-loaded ones.
    EXPECT_EQ(listed(AllFoodLists, AllFoodGroups).mid(0, 3),
              (QStringList{"Qwix chili (1 Serv)", "Aunt's apple pie", "Zesty 100% bran_mix \"crunch\""}));
    EXPECT_EQ(listed(PreLoadedFoods, 1).size(), count("SELECT count(*) FROM meals_list WHERE RecordTypeID = 1 AND MealGroupID = 1"));
    EXPECT_EQ(listed(MyFoodsAndRecipes, AllFoodGroups).size(), 3);
    // My Recipes ignores the group.
    EXPECT_EQ(listed(MyRecipes, 5), QStringList{"Qwix chili (1 Serv)"});
    EXPECT_EQ(descriptions(foodListQuery({AllFoodLists, AllFoodGroups, "0", true}, today, "1")).size(), preLoaded + 2);
}

TEST_F(FoodPickerQueryTest, RecentFoodsAreThoseOfTheLastFourteenDaysAndLater)
{
    ASSERT_TRUE(MainDB().execute("INSERT INTO people (PersonID, PersonName) VALUES (1, 'A'), (2, 'B')"));
    const auto meal = [&](int person, int record, const char* date, int food) {
        ASSERT_TRUE(MainDB().execute("INSERT INTO meals (PersonID, RecordID, ThisDate, MealID, MealTypeID) "
                                     "VALUES (?, ?, ?, ?, 1)",
                                     {person, record, QString::fromLatin1(date), food}));
    };
    meal(1, 1, "2026-02-24", 90002); // 13 days back: in
    meal(1, 2, "2026-02-23", 90001); // 14 days back: out
    meal(1, 3, "2026-03-20", 90003); // planned: in
    meal(1, 4, "2026-03-01", 90002); // twice: once
    meal(2, 1, "2026-03-08", 90001); // another profile
    const SqlQuery recent = foodListQuery({RecentFoods, 5, "0", false}, QDate(2026, 3, 9), "1");
    EXPECT_EQ(descriptions(recent), (QStringList{"Aunt's apple pie", "Qwix chili (1 Serv)"}));
    EXPECT_TRUE(descriptions(foodListQuery({RecentFoods, -1, "0", false}, QDate(2026, 3, 9), "3")).isEmpty());
    EXPECT_EQ(descriptions(foodListQuery({RecentFoods, -1, "-Calories", false}, QDate(2026, 3, 9), "1")),
              (QStringList{"Aunt's apple pie", "Qwix chili (1 Serv)"}));
}

// The alphabet bar's one query lands on the row a find stepping through the rows lands on: the
// first food of the earliest letter that has one, in the list's own order; also where the query
// takes a list already in its initials' order as it stands.
TEST_F(FoodPickerQueryTest, AlphabetJumpFindsWhatAStepwiseFindFinds)
{
    ASSERT_TRUE(MainDB().execute("INSERT INTO people (PersonID, PersonName) VALUES (1, 'A')"));
    ASSERT_TRUE(MainDB().execute("INSERT INTO meals (PersonID, RecordID, ThisDate, MealID, MealTypeID) "
                                 "VALUES (1, 1, '2026-03-01', 90002, 1), (1, 2, '2026-03-02', 90001, 1)"));
    QStringList alphabet;
    for (char c = 'A'; c <= 'Z'; ++c)
        alphabet.append(QString(QLatin1Char(c)));
    const auto stepwise = [&](platform::Recordset& foods, int from, const QString& also) -> QVariant {
        const QString criterion = QStringLiteral("upper(substr(MealDesc, 1, 1)) = ?") +
                                  (also.isEmpty() ? QString() : QStringLiteral(" AND RecordTypeID = 1"));
        for (int letter = from; letter < alphabet.size(); ++letter) {
            foods.findFirst(criterion, {alphabet[letter]});
            if (!foods.noMatch())
                return foods.valueAt(foods.absolutePosition(), foods.fieldIndex("MealID"));
        }
        return {};
    };
    const FoodListChoice choices[] = {
        {AllFoodLists, AllFoodGroups, "0", false},  {AllFoodLists, 5, "0", false},
        {AllFoodLists, AllFoodGroups, "-Calories", false}, {MyFoods, AllFoodGroups, "0", false},
        {MyFoodsAndRecipes, 24, "Calories", false}, {RecentFoods, AllFoodGroups, "0", false},
        {PreLoadedFoods, 24, "0", false},           {MyFoodsAndRecipes, AllFoodGroups, "0", false},
        {AllFoodLists, AllFoodGroups, "0", false, true},
    };
    int found = 0;
    for (const FoodListChoice& choice : choices) {
        const SqlQuery list = foodListQuery(choice, QDate(2026, 3, 9), "1");
        for (const QString& also : {QString(), QStringLiteral("meals_list.RecordTypeID = 1")}) {
            for (int from : {0, 1, 16, 25}) {
                SCOPED_TRACE(list.text.toStdString() + " from " + std::to_string(from) + " " + also.toStdString());
                platform::Recordset reference(MainDB(), list.text, list.params);
                platform::Recordset jumped(MainDB(), list.text, list.params);
                ASSERT_TRUE(reference.isOpen() && jumped.isOpen());
                const QVariant expected = stepwise(reference, from, also);
                const InitialOrder order = initialOrderOf(choice, !also.isEmpty());
                const bool moved = moveToFirstFoodByLetter(MainDB(), jumped, alphabet.mid(from), also, order);
                EXPECT_EQ(moved, expected.isValid());
                if (moved) {
                    ++found;
                    EXPECT_EQ(jumped.valueAt(jumped.absolutePosition(), jumped.fieldIndex("MealID")), expected);
                }
            }
        }
    }
    EXPECT_GT(found, 20) << "the cases find foods";
}

TEST_F(FoodPickerQueryTest, ListsOfKindsAndSorts)
{
    const auto values = [](const QList<ListItem>& items) {
        QStringList shown;
        for (const ListItem& item : items)
            shown.append(item.value + "=" + item.label);
        return shown;
    };
    EXPECT_EQ(values(foodListKinds(false, false)),
              (QStringList{"-1=All Food Lists", "1=Pre-Loaded Foods", "-3=Recent Foods", "-2=My Foods + Recipes",
                           "2=My Foods", "3=My Recipes"}));
    EXPECT_EQ(values(foodListKinds(false, true)),
              (QStringList{"-1=All Food Lists", "1=Pre-Loaded Foods", "-3=Recent Foods", "2=My Foods"}));
    EXPECT_EQ(values(foodListKinds(true, true)).mid(3),
              (QStringList{"-2=Custom Foods + Recipes", "2=Custom Foods", "3=Custom Recipes"}));

    const QList<ListItem> sorts = foodSortItems(journal::nutrientModel());
    ASSERT_EQ(sorts.size(), 23);
    EXPECT_EQ(values(sorts.mid(0, 3)), (QStringList{"0=Food Description", "-1=" + QString(34, '-'),
                                                    "Calories=Calories (Lowest)"}));
    EXPECT_EQ(values({sorts[12], sorts[22]}), (QStringList{"-2=" + QString(34, '-'), "-NetCarbs=N Carb (Highest)"}));
    EXPECT_EQ(sortPositionOf(sorts, "-NetCarbs"), 10);
    EXPECT_EQ(sortPositionOf(sorts, "Cholesterol"), 4);
    EXPECT_EQ(sortPositionOf(sorts, "Zinc"), 0);
    EXPECT_TRUE(isSortSeparator("-2"));
    EXPECT_FALSE(isSortSeparator("-Fat"));
    EXPECT_EQ(leftColForSortPosition(0), 3);
    EXPECT_EQ(leftColForSortPosition(4), 6);
    EXPECT_EQ(leftColForSortPosition(10), 11);
}

TEST_F(FoodPickerQueryTest, SearchWordsAreTrimmedLoweredAndSplitAtEachSpace)
{
    EXPECT_EQ(searchWords(cleanSearchText("  Low   Fat  ")), (QStringList{"low", "", "", "fat"}));
    EXPECT_TRUE(searchWords(cleanSearchText(" \"\"\" ")).isEmpty());
    EXPECT_EQ(searchWords(cleanSearchText("\"Aunt's\" PIE")), (QStringList{"aunt's", "pie"}));
}

TEST_F(FoodPickerQueryTest, SearchFindsEveryWordLiterallyInAnyOrder)
{
    const auto found = [&](const QString& typed) {
        const int n = runFoodSearch(MainDB(), typed);
        EXPECT_EQ(n, count("SELECT count(*) FROM temp_meals_search"));
        return n;
    };
    const int lowFat = found("fat low");
    EXPECT_GT(lowFat, 0);
    EXPECT_EQ(found("  Low   Fat  "), lowFat);
    EXPECT_EQ(found("apple"), count("SELECT count(*) FROM meals_list WHERE RecordTypeID <> 0 AND "
                                    "instr(lower(MealDesc), 'apple') > 0"));
    // Quotes, % and _ typed by the user are found as themselves.
    for (const QString& literal : {QString("aunt's"), QString("100%"), QString("n_m"), QString("%"), QString("_")}) {
        const int expected = count(QString("SELECT count(*) FROM meals_list WHERE RecordTypeID <> 0 AND "
                                           "instr(lower(MealDesc), '%1') > 0").arg(QString(literal).replace("'", "''")));
        EXPECT_GE(expected, 1);
        EXPECT_EQ(found(literal), expected) << literal.toStdString();
    }
    EXPECT_LT(found("%"), count("SELECT count(*) FROM meals_list WHERE RecordTypeID <> 0"));
    EXPECT_EQ(found("\"\""), 0);
    // Recipe servings are found, recipe masters never.
    EXPECT_EQ(found("qwix"), 1);
    EXPECT_EQ(MainDB().scalar("SELECT MealID FROM temp_meals_search"), QVariant(90003));
    // Every column comes across.
    EXPECT_EQ(MainDB().scalar("SELECT Amount || Calories || RecordTypeID FROM temp_meals_search"),
              QVariant("1 serving160.03"));
}

TEST_F(FoodPickerQueryTest, FindNextMatchesItsTextLiterally)
{
    EXPECT_EQ(findNextText("say \"hi\""), "say ''hi''");
    const SqlQuery criterion = findNextCriterion("100%");
    platform::Recordset rs(MainDB(), "SELECT * FROM meals_list ORDER BY MealDesc");
    EXPECT_TRUE(rs.findFirst(criterion.text, criterion.params));
    EXPECT_EQ(rs.field("MealID"), QVariant(90001));
    EXPECT_FALSE(rs.findNext(criterion.text, criterion.params));
    EXPECT_EQ(rs.field("MealID"), QVariant(90001));
}

namespace {

// A food as scalePickedFood reads it.
struct Food {
    QVariantMap fields;
    FoodField reader() const
    {
        return [this](const QString& name) { return fields.value(name); };
    }
};

} // namespace

TEST_F(FoodPickerQueryTest, PickedFoodIsScaledByItsServings)
{
    journal::NutrientModel& model = journal::nutrientModel();
    Food food{{{"Calories", 150}, {"CalFromFatPct", 30}, {"Custom1", 7}, {"Carbs", 30}, {"Fiber", 5},
               {"SugarAlcohols", 0}, {"NetCarbs", 25}, {"Fat", 2.5}}};
    std::array<QString, 11> cells{"", "150", "2.5", "", "", "", "30", "5", "", "", "25"};
    // Net carbs recomputed from the scaled parts; an empty cell (a value the food does not know)
    // stays unknown.
    std::array<QVariant, 11> amounts = scalePickedFood(food.reader(), cells, 2, model);
    EXPECT_EQ(amounts[1].toDouble(), 300);
    EXPECT_EQ(amounts[2].toDouble(), 5);
    EXPECT_TRUE(amounts[3].isNull());
    EXPECT_EQ(amounts[10].toInt(), 50);
    EXPECT_EQ(model.NutrientInfo[1].Value, 300);
    EXPECT_EQ(model.NutrientInfo[23].Value, 30); // CalFromFatPct keeps the food's value
    EXPECT_EQ(model.NutrientInfo[28].Value, 7);  // Custom1 too
    EXPECT_EQ(model.NutrientInfo[33].Value, 50);
    EXPECT_EQ(model.NutrientInfo[35].Value, std::nullopt); // Null stays unknown

    // A stored net carbs that differs from its parts is multiplied.
    food.fields["NetCarbs"] = 20;
    cells[10] = "20";
    EXPECT_EQ(scalePickedFood(food.reader(), cells, 2, model)[10].toDouble(), 40);

    // Half a serving of 7 - 2 - 0: 2.5 rounds to the even 2.
    food.fields = {{"Carbs", 7}, {"Fiber", 2}, {"SugarAlcohols", 0}, {"NetCarbs", 5}};
    cells[10] = "5";
    EXPECT_EQ(scalePickedFood(food.reader(), cells, 0.5, model)[10], QVariant(qlonglong(2)));

    // Daily totals off: the cell as shown, whatever the servings; a shown share is never scaled.
    model.SelectedNutrients[1].NutTotal = false;
    model.SelectedNutrients[2].NutrientID = 23;
    cells[1] = "150";
    cells[2] = "30";
    amounts = scalePickedFood(food.reader(), cells, 3, model);
    EXPECT_EQ(amounts[1].toDouble(), 150);
    EXPECT_EQ(amounts[2].toDouble(), 30);
    // Zero servings: every scaled amount 0.
    amounts = scalePickedFood(food.reader(), cells, 0, model);
    EXPECT_EQ(amounts[6].toDouble(), 0);
    EXPECT_EQ(model.NutrientInfo[2].Value, 0);
}

// Every search of foods folds case by Unicode: the picker's Search Now and Find Next and Food Setup's
// name search, for capitals and small letters with accents either way round. Only the foods added
// here are counted: the shipped list has an "Eclair" without an accent, which none of these finds.
TEST_F(FoodPickerQueryTest, EverySearchFoldsCaseByUnicode)
{
    addFood(90011, "Éclair, chocolate", 2, 5, 262);
    addFood(90012, "CRÈME FRAÎCHE, full fat", 2, 4, 104);
    addFood(90013, "Crème brûlée (1 Serv)", 3, 24, 310);
    addFood(90014, "Crème brûlée", 0, 24, 1240);
    addFood(90015, "İSKENDER kebab", 2, 7, 420);
    const auto own = [](QList<int> ids) {
        ids.removeIf([](int id) { return id < 90011; });
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const auto ids = [](platform::Recordset& rs) {
        QList<int> found;
        for (int row = 0; row < rs.recordCount(); ++row)
            found << rs.valueAt(row, rs.fieldIndex("MealID")).toInt();
        return found;
    };
    // What Search Now copies into its table
    const auto searchNow = [&](const QString& typed) {
        EXPECT_GE(runFoodSearch(MainDB(), typed), 0);
        platform::Recordset rs(MainDB(), foodSearchSource());
        return own(ids(rs));
    };
    // Food Setup's search: foods only, never a recipe's rows
    const auto setupSearch = [&](const QString& typed) {
        const SqlQuery query = foodSetupSearchQuery(searchWords(cleanSearchText(typed)));
        platform::Recordset rs(MainDB(), query.text, query.params);
        return own(ids(rs));
    };
    // Find Next from the top of the picker's list of every food, one find after another
    const auto findNext = [&](const QString& typed) {
        platform::Recordset rs(MainDB(), "SELECT * FROM meals_list WHERE RecordTypeID <> 0 ORDER BY MealDesc");
        const SqlQuery criterion = findNextCriterion(findNextText(typed));
        QList<int> found;
        for (bool more = rs.findFirst(criterion.text, criterion.params); more && !rs.noMatch();
             more = rs.findNext(criterion.text, criterion.params))
            found << rs.field("MealID").toInt();
        return own(found);
    };
    const struct {
        const char* typed;
        QList<int> searched; // Search Now: every word anywhere
        QList<int> nextOnes; // Find Next: the whole text as typed
        QList<int> inSetup;  // Food Setup: every word, foods only
    } cases[] = {
        {"éclair", {90011}, {90011}, {90011}},
        {"ÉCLAIR", {90011}, {90011}, {90011}},
        {"crème", {90012, 90013}, {90012, 90013}, {90012}},
        {"CRÈME FRAÎCHE", {90012}, {90012}, {90012}},
        {"fraîche full", {90012}, {}, {90012}},
        {"BRÛLÉE", {90013}, {90013}, {}},
        {"Crème Brûlée (1 Serv)", {90013}, {90013}, {}},
        // The capital I with a dot lower-cases to an i and a combining dot: one text with i
        {"İSKENDER", {90015}, {90015}, {90015}},
        {"İskender", {90015}, {90015}, {90015}},
        {"iskender", {90015}, {90015}, {90015}},
        {"ISKENDER", {90015}, {90015}, {90015}},
        {"İSKENDER KEBAB", {90015}, {90015}, {90015}},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(searchNow(typed), c.searched) << "Search Now";
        EXPECT_EQ(findNext(typed), c.nextOnes) << "Find Next";
        EXPECT_EQ(setupSearch(typed), c.inSetup) << "Food Setup";
    }
}
