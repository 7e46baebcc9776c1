#include "dbtool/OlderStructure.h"

#include "dbtool/SqliteDb.h"

#include <QStringList>

namespace dbtool {
namespace {

// The tables that carry the three later nutrient columns (nutrition_targets goes whole).
const QStringList& laterColumnTables()
{
    static const QStringList tables = {QStringLiteral("meals_list"), QStringLiteral("meals"),
                                       QStringLiteral("meals_sample"), QStringLiteral("temp_meals_search"),
                                       QStringLiteral("temp_recipes")};
    return tables;
}

const QStringList& laterColumns()
{
    static const QStringList columns = {QStringLiteral("NetCarbs"), QStringLiteral("SugarAlcohols"),
                                        QStringLiteral("TransFat")};
    return columns;
}

} // namespace

void OlderStructure::downTo26(SqliteDb& db)
{
    db.exec(QStringLiteral("BEGIN"));
    oldMealTypes(db);
    oldRecipes(db);
    db.exec(QStringLiteral("DROP TABLE other_daily_data; DROP TABLE nutrition_targets;"
                           "ALTER TABLE people DROP COLUMN NutTargetID;"
                           "DELETE FROM nutrients WHERE NutrientID > 32;"));
    dropLaterColumns(db);
    db.exec(QStringLiteral("COMMIT"));
}

void OlderStructure::downTo25(SqliteDb& db)
{
    db.exec(QStringLiteral("DROP TABLE rewards;"));
}

void OlderStructure::fixtureRows25(SqliteDb& db)
{
    db.exec(QStringLiteral(
        "BEGIN;"
        "UPDATE meals_list SET MealDesc = 'Apple, as I like it', Calories = 99, Fiber = 5.5, IsModified = 1 "
        "WHERE MealID = 1;"
        "INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, USDANum, RecordTypeID, IsModified) "
        "VALUES (12, 'Old cracker', 18, '2 crackers', 50, 'ZZ999', 1, 1), "
        "(6300, 'Old biscuit', 18, '1 biscuit', 70, 'ZZ998', 1, 0);"
        "UPDATE meals_list SET MealID = 30 WHERE MealID = 3;"
        "UPDATE recipe_detail SET MealID = 30 WHERE MealID = 3;"
        "UPDATE meals_sample SET MealID = 30 WHERE MealID = 3;"
        "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, Carbs, IsPlanned) "
        "VALUES (2, 2, '2004-03-02', 4, 6300, NULL, 70, 9.456, 0);"
        "COMMIT;"));
}

void OlderStructure::downToOldFormat(SqliteDb& db)
{
    // The saved queries came later; they name the columns dropped here.
    QStringList views;
    {
        SqliteStatement list = db.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'"));
        while (list.step())
            views << list.text(0);
    }
    for (const QString& view : views)
        db.exec(QStringLiteral("DROP VIEW \"%1\"").arg(view));
    db.exec(QStringLiteral(
        "BEGIN;"
        "DROP TABLE version_info;"
        "DROP TABLE rewards;"
        "CREATE TABLE weight_loss_notes (PersonID INTEGER, ThisDate DATE, Notes TEXT COLLATE NOCASE);"
        "INSERT INTO weight_loss_notes (PersonID, ThisDate, Notes) SELECT PersonID, ThisDate, Notes FROM notes;"
        "INSERT INTO weight_loss_notes (PersonID, ThisDate, Notes) VALUES (1, '2004-03-08', 'Two pounds down');"
        "DROP TABLE notes;"
        "ALTER TABLE people DROP COLUMN BackColor;"
        "ALTER TABLE people DROP COLUMN UserID;"
        "ALTER TABLE links DROP COLUMN Rank;"
        "INSERT INTO links (LinkID, Description, Address) VALUES (2, '', NULL), (3, NULL, 'https://example.net/');"
        "DROP INDEX meals_PersonPlannedDate;"
        "ALTER TABLE meals DROP COLUMN IsPlanned;"
        "DROP INDEX activities_PersonPlannedDate;"
        "ALTER TABLE activities DROP COLUMN IsPlanned;"
        "ALTER TABLE activities_list DROP COLUMN IsModified;"
        "CREATE TABLE control (ShowDailyLoss BOOLEAN, LineWidth INTEGER, ShowGridlines BOOLEAN, PlotPoints BOOLEAN, "
        "LineColor INTEGER, PlotColor INTEGER, ShowDataLabels BOOLEAN);"
        "INSERT INTO control VALUES (1, 3, 0, 0, 255, 65280, 1);"
        "COMMIT;"));
}

void OlderStructure::downTo24(SqliteDb& db)
{
    db.exec(QStringLiteral("BEGIN;"
                           "DROP TABLE selected_nutrients;"
                           "UPDATE activities SET Duration = CAST(Duration AS TEXT) || ' min';"
                           "UPDATE activities_sample SET Duration = CAST(Duration AS TEXT) || ' min';"
                           "COMMIT;"));
}

void OlderStructure::markVersion(SqliteDb& db, double version)
{
    db.exec(QStringLiteral("DELETE FROM version_info"));
    SqliteStatement insert = db.prepare(QStringLiteral("INSERT INTO version_info (Version) VALUES (?)"));
    insert.bind(1, version);
    insert.run();
}

// Lunch was 2 and dinner 3; the current 3 and 5. The one snack was 4: every meal of a kind that
// did not exist (morning snack 2, dessert, late snack, drink, supplement) was a snack then.
void OlderStructure::oldMealTypes(SqliteDb& db)
{
    db.exec(QStringLiteral("DELETE FROM meal_types WHERE MealTypeID > 4;"
                           "UPDATE meal_types SET MealTypeDesc = CASE MealTypeID WHEN 1 THEN 'Breakfast' "
                           "WHEN 2 THEN 'Lunch' WHEN 3 THEN 'Dinner' ELSE 'Snack' END;"));
    for (const char* table : {"meals", "meals_sample"}) {
        db.exec(QStringLiteral("UPDATE %1 SET MealTypeID = 4 WHERE MealTypeID IN (2, 6, 7, 8, 9);"
                               "UPDATE %1 SET MealTypeID = 2 WHERE MealTypeID = 3;"
                               "UPDATE %1 SET MealTypeID = 3 WHERE MealTypeID = 5;")
                    .arg(QLatin1String(table)));
    }
}

// A recipe was one row of type 3 holding one serving's values, and the journal and the recipes
// that held it named it; the serving rows came later.
void OlderStructure::oldRecipes(SqliteDb& db)
{
    QStringList columns;
    {
        SqliteStatement list = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info('meals_list') "
                                                         "WHERE name NOT IN ('MealID', 'MealDesc', 'MealGroupID', "
                                                         "'Amount', 'USDANum', 'RecordTypeID', 'IsModified')"));
        while (list.step())
            columns << list.text(0);
    }
    for (const QString& column : columns) {
        db.exec(QStringLiteral("UPDATE meals_list SET \"%1\" = (SELECT s.\"%1\" FROM meals_list s WHERE "
                               "s.RecordTypeID = 3 AND s.Amount = CAST(meals_list.MealID AS TEXT)) "
                               "WHERE RecordTypeID = 0")
                    .arg(column));
    }
    for (const char* table : {"meals", "meals_sample", "recipe_detail"}) {
        db.exec(QStringLiteral("UPDATE %1 SET MealID = (SELECT CAST(s.Amount AS INTEGER) FROM meals_list s "
                               "WHERE s.MealID = %1.MealID) "
                               "WHERE MealID IN (SELECT MealID FROM meals_list WHERE RecordTypeID = 3)")
                    .arg(QLatin1String(table)));
    }
    db.exec(QStringLiteral("DELETE FROM meals_list WHERE RecordTypeID = 3;"
                           "UPDATE meals_list SET RecordTypeID = 3 WHERE RecordTypeID = 0;"));
}

void OlderStructure::dropLaterColumns(SqliteDb& db)
{
    for (const QString& table : laterColumnTables()) {
        for (const QString& column : laterColumns())
            db.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column));
    }
}

} // namespace dbtool
