#pragma once

namespace dbtool {

class SqliteDb;

// What the data file looked like before the later versions added to it: the structures that the
// upgrade brings back. Each step acts on a file of the current structure (2.7) or of the step
// before it, in place.
class OlderStructure {
public:
    // 2.6: four meal types (1 Breakfast, 2 Lunch, 3 Dinner, 4 Snack) with the journal numbered
    // so; recipes as single rows of type 3 that the journal names directly, without serving rows;
    // no people.NutTargetID, no nutrition_targets, no other_daily_data, no NetCarbs, SugarAlcohols
    // or TransFat columns, no nutrients 33 to 35.
    static void downTo26(SqliteDb& db);
    // 2.4: the 2.6 structure without selected_nutrients, exercise durations as free text.
    static void downTo24(SqliteDb& db);

    static void markVersion(SqliteDb& db, double version);

private:
    static void oldMealTypes(SqliteDb& db);
    static void oldRecipes(SqliteDb& db);
    static void dropLaterColumns(SqliteDb& db);
};

} // namespace dbtool
