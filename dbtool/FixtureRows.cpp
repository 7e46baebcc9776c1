#include "dbtool/FixtureRows.h"

namespace dbtool {

QString fixtureDataRows()
{
    return QStringLiteral(R"sql(
INSERT INTO people (PersonID, PersonName, Goal, GoalMethodID, BirthDate, HeightFeet, HeightInches, GenderID, Password, BackColor, NutTargetID) VALUES
  (-2, 'Sample Profile 1', 140, 1, '1975-06-15', 5, 5, 2, '', 16769216, 23),
  (-1, 'Sample Profile 2', 180, 1, '1960-01-10', 6, 0, 1, '', 16769216, 14),
  (1, 'Pat', 180, 1, '1980-03-01', 5, 11, 1, '', 16769216, 13),
  (2, 'Robin', 130, 2, '1990-07-20', 5, 4, 2, '', 12648447, 23),
  (3, 'Sam', 150, 1, NULL, NULL, NULL, NULL, '', NULL, 23);

INSERT INTO rewards (PersonID, RewardType, RewardWeight, RewardMessage, RewardSound) VALUES
  (1, 3, 2, 'Great job!  You''re one step closer to that ideal weight!', 'WellDone.wav');

INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Carbs, Fat, Protein, Fiber,
    CalFromFat, CalFromFatPct, CalFromProtein, CalFromProteinPct, CalFromCarb, CalFromCarbPct,
    Custom1, NetCarbs, SugarAlcohols, TransFat, GIValue, USDANum, RecordTypeID, IsModified) VALUES
  (1, 'Apple', 9, '1 medium', 95, 25.1, 0.3, 0.5, 4.4, 3, 3, 2, 2, 90, 95, NULL, 21, 0, 0, 38, '09003', 1, 0),
  (2, 'Bagel 4" round', 18, '1 bagel', 250, 48.9, 1.5, 10, 2.1, 14, 6, 40, 16, 196, 78, NULL, 47, 0, 0, 72, '18001', 1, 0),
  (3, 'Brown rice', 20, '1 cup', 216, 44.8, 1.8, 5, 3.5, 16, 7, 20, 9, 180, 83, NULL, 41, 0, 0, 50, '20040', 1, 0),
  (4, 'Chicken breast', 5, '3 oz', 140, NULL, 3, 26, NULL, 27, 19, 104, 74, 0, 0, NULL, NULL, 0, 0, NULL, '05064', 1, 0),
  (5, 'My shake', 14, '1 glass', 180, 20, 4, 15, 3, 36, 20, 60, 33, 80, 44, 2, 17, 0, 0, NULL, NULL, 2, 0),
  (6, 'Chili', 24, '4', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (7, 'Oat bowl', 24, '2', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (8, 'Soup', 24, '1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (9, 'Chili (1 Serv)', 24, '6', 213, 22.4, 2.03, 7.4, 1.75, 18, 8, 51, 24, 90, 42, NULL, 21, 0, 0, NULL, NULL, 3, 0),
  (10, 'Oat bowl (1 Serv)', 24, '7', 138, 22.55, 2.15, 7.75, 3.7, 20, 14, 31, 22, 85, 62, 1, 19, 0, 0, NULL, NULL, 3, 0),
  (11, 'Soup (1 Serv)', 24, '8', 50, 5, 1, 2, 1, 9, 18, 8, 16, 20, 40, NULL, 4, 0, 0, NULL, NULL, 3, 0);

INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES
  (6, 3, 2), (6, 4, 1.5),
  (7, 1, 1), (7, 5, 1);

INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Amount, Pace, Sets, Reps, Calories, RecordTypeID, IsModified) VALUES
  (1, 'Walking', 30, '2 miles', '4 mph', NULL, NULL, 120, 1, 0);

INSERT INTO meal_groups (MealGroupID, MealGroupDescription)
  SELECT 24, 'Recipes' WHERE NOT EXISTS (SELECT 1 FROM meal_groups WHERE MealGroupID = 24);

INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES
  (1, '2004-03-01', 200, 0), (1, '2004-03-08', 198, 2), (-2, '2004-03-01', 150, 0);
INSERT INTO weight_loss_sample SELECT * FROM weight_loss WHERE PersonID < 0;

INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (1, 1, '2004-03-01', 'Started today');
INSERT INTO measurements (PersonID, RecordID, ThisDate, Waist, BodyFat) VALUES (1, 1, '2004-03-01', 40, 25);

INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, Carbs, Fiber, Custom1, NetCarbs, SugarAlcohols, TransFat, Notes, IsPlanned) VALUES
  (1, 1, '2004-03-01', 1, 1, 1, 95, 25.1, 4.4, NULL, 21, 0, 0, NULL, 0),
  (1, 2, '2004-03-01', 3, 9, 1, 213, 22.4, 1.75, NULL, 21, 0, 0, 'with cheese', 0),
  (1, 3, '2004-03-01', 5, 3, 2, 432, 89.6, 7, NULL, 83, 0, 0, NULL, 0),
  (1, 4, '2004-03-01', 4, 5, 1, 180, 20, 3, 2, 17, 0, 0, NULL, 0),
  (1, 5, '2004-03-02', 5, 10, 1, 138, 22.55, 3.7, 1, 19, 0, 0, NULL, 1),
  (2, 1, '2004-03-01', 1, 2, 1, 250, 48.9, 2.1, NULL, 47, 0, 0, NULL, 0),
  (-2, 1, '2004-03-01', 5, 4, 1, 140, NULL, NULL, NULL, NULL, 0, 0, NULL, 0),
  (-2, 2, '2004-03-01', 3, 1, 1, 95, 25.1, 4.4, NULL, 21, 0, 0, NULL, 0);
INSERT INTO meals_sample (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, Carbs, Fiber, NetCarbs, SugarAlcohols, TransFat)
  SELECT PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, Carbs, Fiber, NetCarbs, SugarAlcohols, TransFat
  FROM meals WHERE PersonID < 0;

INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Amount, Pace, Calories, IsPlanned) VALUES
  (1, 1, '2004-03-01', 1, 30, '2 miles', '4 mph', 160, 0),
  (-2, 1, '2004-03-01', 1, 45, '3 miles', '4 mph', 180, 0);
INSERT INTO activities_sample (PersonID, RecordID, ThisDate, ActivityID, Duration, Amount, Pace, Calories)
  SELECT PersonID, RecordID, ThisDate, ActivityID, Duration, Amount, Pace, Calories FROM activities WHERE PersonID < 0;

INSERT INTO other_daily_data (PersonID, RecordID, ThisDate, WaterConsumed) VALUES (1, 1, '2004-03-01', 64);

INSERT INTO links (LinkID, Description, Address, Rank) VALUES (1, 'Home page', 'https://example.org/', 1);

INSERT INTO selected_nutrients (PersonID, NutrientID1, NutrientID2, NutrientID3, NutrientID4, NutrientID5,
    NutrientID6, NutrientID7, NutrientID8, NutrientID9, NutrientID10,
    NutDescription1, NutDescription2, NutDescription3, NutDescription4, NutDescription5,
    NutDescription6, NutDescription7, NutDescription8, NutDescription9, NutDescription10,
    NutTotal1, NutTotal2, NutTotal3, NutTotal4, NutTotal5, NutTotal6, NutTotal7, NutTotal8, NutTotal9, NutTotal10) VALUES
  (1, 1, 2, 3, 4, 5, 8, 19, 22, 28, 0,
   'Cals', 'Carbs', 'Fat', 'Protein', 'Fiber', 'Sodium', 'Chol', 'Cal Fat', 'Cust 1', '',
   1, 1, 1, 1, 1, 1, 1, 1, 0, 0);
)sql") + fixtureTargetRows();
}

QString fixtureTargetRows()
{
    return QStringLiteral(R"sql(
INSERT INTO nutrition_targets (TargetID, TargetDesc, TargetType, Calories, Fat, Carbs, Fiber, Protein, Sodium) VALUES
  (1, 'Daily Values', 0, 2000, 78, 275, 28, 50, 2300),
  (10, 'Males 11-14', 0, 2200, 73, 250, 31, 45, 2200),
  (11, 'Males 15-18', 0, 2800, 93, 350, 38, 59, 2300),
  (12, 'Males 19-24', 0, 2900, 97, 360, 38, 58, 2300),
  (13, 'Males 25-50', 0, 2700, 90, 340, 38, 63, 2300),
  (14, 'Males 51+', 0, 2300, 77, 290, 30, 63, 2300),
  (20, 'Females 11-14', 0, 2000, 67, 250, 26, 46, 2200),
  (21, 'Females 15-18', 0, 2100, 70, 260, 26, 44, 2300),
  (22, 'Females 19-24', 0, 2100, 70, 260, 25, 46, 2300),
  (23, 'Females 25-50', 0, 2000, 67, 250, 25, 50, 2300),
  (24, 'Females 51+', 0, 1900, 63, 240, 21, 50, 2300),
  (30, 'Standard', 0, 2000, 65, 300, 25, 50, 2400);
)sql");
}

QString fixtureFoodUpdateRows()
{
    return QStringLiteral(R"sql(
INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Carbs, Fat, Protein, Fiber,
    CalFromFat, CalFromFatPct, CalFromProtein, CalFromProteinPct, CalFromCarb, CalFromCarbPct,
    Custom1, Custom2, Custom3, Custom4, Custom5, NetCarbs, SugarAlcohols, TransFat, GIValue, USDANum, RecordTypeID, IsModified) VALUES
  (1, 'Kiwi', 9, '1 fruit', 42, 10.1, 0.4, 0.8, 2.1, 3, 7, 3, 7, 36, 86, 5, 5, 5, 5, 5, 8, 0, 0, 52, 'FX001', 1, 0),
  (2, 'Lentil soup', 17, '1 cup', 180, 30.25, 1.2, 12, 8.5, 10, 6, 48, 27, 121, 67, NULL, NULL, NULL, NULL, NULL, 22, 0, 0, 30, 'FX002', 1, 0),
  (3, 'Veggie burger', 21, '1 patty', 124, 10, 4.4, 11, NULL, 40, 32, 44, 35, 40, 32, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL, 'FF644', 1, 1),
  (7000, 'Pear', 9, '1 medium', 101, 27.1, 0.3, 0.6, 5.5, 2, 2, 2, 2, 97, 96, NULL, NULL, NULL, NULL, NULL, 22, 0, 0, 38, '16098B', 1, 0),
  (12581, 'Plum', 9, '1 fruit', 30, 7.5, 0.2, 0.5, 0.9, 2, 6, 2, 6, 27, 88, NULL, NULL, NULL, NULL, NULL, 7, 0, 0, 24, 'SD001', 1, 0);

INSERT INTO meals_list_updates (USDANum, MealDesc) VALUES
  ('20040', 'Rice, brown, long-grain, cooked'),
  ('18001', 'Bagel, plain, 4" across'),
  ('00000', 'No food has this code');
)sql") + fixtureTargetRows();
}

} // namespace dbtool
