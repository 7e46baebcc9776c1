#include "support/RecipeStructures.h"

namespace testsupport {

QList<Structure> allStructures()
{
    return {Structure::Cycle1, Structure::Cycle2, Structure::Cycle3, Structure::Nested50, Structure::Ingredients10000};
}

const char* structureName(Structure s)
{
    switch (s) {
    case Structure::Cycle1: return "Cycle1";
    case Structure::Cycle2: return "Cycle2";
    case Structure::Cycle3: return "Cycle3";
    case Structure::Nested50: return "Nested50";
    case Structure::Ingredients10000: return "Ingredients10000";
    }
    return "";
}

int cycleLength(Structure s)
{
    switch (s) {
    case Structure::Cycle1: return 1;
    case Structure::Cycle2: return 2;
    case Structure::Cycle3: return 3;
    default: return 0;
    }
}

QStringList structureStatements(Structure s)
{
    QStringList sql{
        "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Fat, CalFromFat, CalFromCarb, "
        "CalFromProtein, RecordTypeID) VALUES (90001, 'Zz oat cake', 4, '1 cake', 120, 4, 10, 50, 20, 2)"};
    const auto recipes = [&sql](int count) {
        sql << QStringLiteral("WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < %1) "
                              "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, RecordTypeID) "
                              "SELECT 91000 + n, 'Loop ' || n, 24, '1', 0 FROM k")
                   .arg(count);
        sql << QStringLiteral("WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < %1) "
                              "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) "
                              "SELECT 92000 + n, 'Loop ' || n || ' (1 Serv)', 24, CAST(91000 + n AS TEXT), 100, 3 "
                              "FROM k")
                   .arg(count);
    };
    switch (s) {
    case Structure::Cycle1:
    case Structure::Cycle2:
    case Structure::Cycle3: {
        // Loop k holds the oat cake and the serving of Loop k+1; the last holds Loop 1's.
        const int n = cycleLength(s);
        recipes(n);
        for (int k = 1; k <= n; ++k)
            sql << QStringLiteral("INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (%1, 90001, 1), "
                                  "(%1, %2, 1)")
                       .arg(91000 + k)
                       .arg(92000 + k % n + 1);
        break;
    }
    case Structure::Nested50:
        // Loop k holds the oat cake and Loop k+1's serving, Loop 50 the oat cake only: a recipe
        // served in the order of the ids would read a serving not yet worked out.
        recipes(50);
        sql << "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 50) "
               "INSERT INTO recipe_detail (RecipeID, MealID, Servings) SELECT 91000 + n, 90001, 1 FROM k";
        sql << "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 49) "
               "INSERT INTO recipe_detail (RecipeID, MealID, Servings) SELECT 91000 + n, 92001 + n, 1 FROM k";
        break;
    case Structure::Ingredients10000:
        // 10,000 foods of 1 kcal, each an ingredient of Loop 1.
        recipes(1);
        sql << "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 10000) "
               "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) "
               "SELECT 100000 + n, 'Zz crumb ' || n, 4, '1 g', 1, 2 FROM k";
        sql << "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 10000) "
               "INSERT INTO recipe_detail (RecipeID, MealID, Servings) SELECT 91001, 100000 + n, 1 FROM k";
        break;
    }
    return sql;
}

std::optional<double> expectedLoop1Calories(Structure s)
{
    if (s == Structure::Nested50)
        return 120.0 * 50;
    if (s == Structure::Ingredients10000)
        return 10000.0;
    return std::nullopt;
}

} // namespace testsupport
