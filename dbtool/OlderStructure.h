#pragma once

namespace dbtool {

class SqliteDb;

// What the data file looked like before the later versions added to it: the structures that the
// upgrade brings back. Each step acts on a file of the current structure (2.7) or of the step
// before it, in place.
class OlderStructure {
public:
    // 2.6: four meal types (1 Breakfast, 2 Lunch, 3 Dinner, 4 Snack) with the journal numbered
    // so (the later kinds of snack, dessert, drink and supplement as Snack); recipes as single rows of type 3 that the journal and other recipes name directly, without serving rows;
    // no people.NutTargetID, no nutrition_targets, no other_daily_data, no NetCarbs, SugarAlcohols
    // or TransFat columns, no nutrients 33 to 35.
    static void downTo26(SqliteDb& db);
    // 2.5: the 2.6 structure without the rewards table (the reward settings were kept outside the
    // file).
    static void downTo25(SqliteDb& db);
    // The 2.5 fixture's rows differ from the others in what an import has to find again: brown
    // rice is food 30, two pre-loaded foods were changed by the user (the apple, and a cracker the
    // current catalogue lacks), and a pre-loaded biscuit 6300 that no later catalogue has is in
    // Robin's journal, without servings.
    static void fixtureRows25(SqliteDb& db);
    // 2.4: the 2.6 structure without selected_nutrients, exercise durations as free text.
    static void downTo24(SqliteDb& db);
    // The old format, from 2.4: no version_info; notes in weight_loss_notes without RecordID; no
    // people.BackColor or UserID, links.Rank, IsPlanned or activities_list.IsModified, no rewards;
    // the other edition's settings in a control table; a link with neither text nor address.
    static void downToOldFormat(SqliteDb& db);

    static void markVersion(SqliteDb& db, double version);

private:
    static void oldMealTypes(SqliteDb& db);
    static void oldRecipes(SqliteDb& db);
    static void dropLaterColumns(SqliteDb& db);
};

} // namespace dbtool
