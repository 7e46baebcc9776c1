-- The structure of a current (2.7) data file. dbtool runs this on an empty database, then loads
-- the shipped rows. Types: whole numbers INTEGER, decimals REAL, dates DATE holding 'YYYY-MM-DD' text,
-- texts TEXT COLLATE NOCASE (text is compared and sorted without regard to case), yes/no BOOLEAN 0/1,
-- bytes INTEGER 0..255. Relations cascade deletes and updates. The DATE and BOOLEAN names tell the
-- database layer to read those columns back as dates and yes/no values.

-- Profiles ------------------------------------------------------------------------------------

CREATE TABLE people (
  PersonID INTEGER PRIMARY KEY,
  PersonName TEXT COLLATE NOCASE,
  Goal REAL,
  TrackingMethodID INTEGER,
  GoalMethodID INTEGER,
  GoalMethodLbsWeek REAL,
  GoalMethodDate DATE,
  BirthDate DATE,
  HeightFeet INTEGER,
  HeightInches REAL,
  GenderID INTEGER,
  UserID TEXT COLLATE NOCASE,
  -- holds a salted hash, whose text is case-sensitive
  Password TEXT,
  BackColor INTEGER,
  NutTargetID INTEGER CHECK (NutTargetID BETWEEN 0 AND 255)
);

CREATE TABLE rewards (
  PersonID INTEGER NOT NULL PRIMARY KEY
    REFERENCES people (PersonID) ON DELETE CASCADE ON UPDATE CASCADE,
  RewardType INTEGER,
  RewardWeight REAL,
  RewardMessage TEXT COLLATE NOCASE,
  RewardSound TEXT COLLATE NOCASE
);

-- Catalogues ----------------------------------------------------------------------------------

CREATE TABLE meal_groups (
  MealGroupID INTEGER PRIMARY KEY,
  MealGroupDescription TEXT COLLATE NOCASE
);

CREATE TABLE meal_types (
  MealTypeID INTEGER PRIMARY KEY,
  MealTypeDesc TEXT COLLATE NOCASE
);

CREATE TABLE meals_list (
  MealID INTEGER PRIMARY KEY,
  MealDesc TEXT COLLATE NOCASE,
  MealGroupID INTEGER,
  Amount TEXT COLLATE NOCASE,
  Calories REAL, Carbs REAL, Fat REAL, Protein REAL, Fiber REAL, Calcium REAL, Iron REAL,
  Sodium REAL, Potassium REAL, Zinc REAL, VitaminA REAL, VitaminE REAL, VitaminB6 REAL,
  VitaminB12 REAL, VitaminC REAL, SatFat REAL, MonoFat REAL, PolyFat REAL, Cholesterol REAL,
  Sugar REAL, Alcohol REAL, CalFromFat REAL, CalFromFatPct REAL, CalFromProtein REAL,
  CalFromProteinPct REAL, CalFromCarb REAL, CalFromCarbPct REAL, Custom1 REAL, Custom2 REAL,
  Custom3 REAL, Custom4 REAL, Custom5 REAL, NetCarbs INTEGER, SugarAlcohols REAL, TransFat REAL,
  GIValue REAL,
  USDANum TEXT COLLATE NOCASE,
  RecordTypeID INTEGER,
  IsModified BOOLEAN NOT NULL DEFAULT 0 CHECK (IsModified IN (0, 1))
);
CREATE INDEX meals_list_USDANum ON meals_list (USDANum);
CREATE INDEX meals_list_RecordTypeDesc ON meals_list (RecordTypeID, MealDesc);

-- RecipeID is the master row's MealID. 0 is only ever a filter that matches nothing, never a
-- stored row, so the relation holds; deleting a recipe takes its ingredients with it. The
-- ingredient's MealID has no relation: the food and recipe deletions remove the ingredient rows
-- of a deleted food in their own transaction.
CREATE TABLE recipe_detail (
  RecipeID INTEGER
    REFERENCES meals_list (MealID) ON DELETE CASCADE ON UPDATE CASCADE,
  MealID INTEGER,
  Servings REAL
);
CREATE INDEX recipe_detail_RecipeMeal ON recipe_detail (RecipeID, MealID);

CREATE TABLE activities_list (
  ActivityID INTEGER PRIMARY KEY,
  ActivityDesc TEXT COLLATE NOCASE,
  Duration REAL,
  Amount TEXT COLLATE NOCASE,
  Pace TEXT COLLATE NOCASE,
  Sets TEXT COLLATE NOCASE,
  Reps TEXT COLLATE NOCASE,
  Calories INTEGER,
  RecordTypeID INTEGER,
  IsModified BOOLEAN NOT NULL DEFAULT 0 CHECK (IsModified IN (0, 1))
);

CREATE TABLE nutrients (
  NutrientID INTEGER PRIMARY KEY CHECK (NutrientID BETWEEN 0 AND 35),
  NutDescription TEXT COLLATE NOCASE,
  NutShortDescription TEXT COLLATE NOCASE,
  NutFieldName TEXT COLLATE NOCASE,
  NutFormat TEXT COLLATE NOCASE,
  NutSortOrder INTEGER,
  NutUoMShort TEXT COLLATE NOCASE,
  NutUoMLong TEXT COLLATE NOCASE,
  NutDescPlusUoM TEXT COLLATE NOCASE
);

-- Row 1 is the live selection and comes first in key order; 100..108 are the diet-plan presets.
CREATE TABLE selected_nutrients (
  PersonID INTEGER PRIMARY KEY,
  NutrientID1 INTEGER, NutrientID2 INTEGER, NutrientID3 INTEGER, NutrientID4 INTEGER, NutrientID5 INTEGER,
  NutrientID6 INTEGER, NutrientID7 INTEGER, NutrientID8 INTEGER, NutrientID9 INTEGER, NutrientID10 INTEGER,
  NutDescription1 TEXT COLLATE NOCASE,
  NutDescription2 TEXT COLLATE NOCASE,
  NutDescription3 TEXT COLLATE NOCASE,
  NutDescription4 TEXT COLLATE NOCASE,
  NutDescription5 TEXT COLLATE NOCASE,
  NutDescription6 TEXT COLLATE NOCASE,
  NutDescription7 TEXT COLLATE NOCASE,
  NutDescription8 TEXT COLLATE NOCASE,
  NutDescription9 TEXT COLLATE NOCASE,
  NutDescription10 TEXT COLLATE NOCASE,
  NutTotal1 BOOLEAN NOT NULL DEFAULT 0 CHECK (NutTotal1 IN (0, 1)),
  NutTotal2 BOOLEAN NOT NULL DEFAULT 0 CHECK (NutTotal2 IN (0, 1)),
  NutTotal3 BOOLEAN NOT NULL DEFAULT 0 CHECK (NutTotal3 IN (0, 1)),
  NutTotal4 BOOLEAN NOT NULL DEFAULT 0 CHECK (NutTotal4 IN (0, 1)),
  NutTotal5 BOOLEAN NOT NULL DEFAULT 0 CHECK (NutTotal5 IN (0, 1)),
  NutTotal6 BOOLEAN NOT NULL DEFAULT 0 CHECK (NutTotal6 IN (0, 1)),
  NutTotal7 BOOLEAN NOT NULL DEFAULT 0 CHECK (NutTotal7 IN (0, 1)),
  NutTotal8 BOOLEAN NOT NULL DEFAULT 0 CHECK (NutTotal8 IN (0, 1)),
  NutTotal9 BOOLEAN NOT NULL DEFAULT 0 CHECK (NutTotal9 IN (0, 1)),
  NutTotal10 BOOLEAN NOT NULL DEFAULT 0 CHECK (NutTotal10 IN (0, 1))
);

CREATE TABLE nutrition_targets (
  TargetID INTEGER PRIMARY KEY CHECK (TargetID BETWEEN 0 AND 255),
  TargetDesc TEXT COLLATE NOCASE,
  TargetType INTEGER CHECK (TargetType BETWEEN 0 AND 255),
  Calories INTEGER,
  CalFromFat INTEGER,
  Fat REAL, SatFat REAL, PolyFat REAL, MonoFat REAL, Cholesterol REAL, Sodium REAL,
  Potassium REAL, Carbs REAL, Fiber REAL, Sugar REAL, Protein REAL, VitaminA REAL, VitaminC REAL,
  Calcium REAL, Iron REAL, VitaminE REAL, VitaminB6 REAL, VitaminB12 REAL, Zinc REAL, Alcohol REAL,
  CalFromCarb INTEGER,
  CalFromProtein INTEGER,
  CalFromFatPct INTEGER CHECK (CalFromFatPct BETWEEN 0 AND 255),
  CalFromCarbPct INTEGER CHECK (CalFromCarbPct BETWEEN 0 AND 255),
  CalFromProteinPct INTEGER CHECK (CalFromProteinPct BETWEEN 0 AND 255),
  Custom1 REAL, Custom2 REAL, Custom3 REAL, Custom4 REAL, Custom5 REAL,
  NetCarbs INTEGER,
  SugarAlcohols REAL,
  TransFat REAL
);

CREATE TABLE links (
  LinkID INTEGER PRIMARY KEY,
  Description TEXT COLLATE NOCASE,
  Address TEXT COLLATE NOCASE,
  Rank INTEGER
);

CREATE TABLE uom (
  UomID INTEGER PRIMARY KEY,
  UomDescription TEXT COLLATE NOCASE,
  UomDisplay TEXT COLLATE NOCASE
);

CREATE TABLE genders (
  GenderID INTEGER PRIMARY KEY,
  GenderDescription TEXT COLLATE NOCASE
);

CREATE TABLE bmi (
  UomID INTEGER,
  Height REAL,
  Weight REAL,
  bmi REAL
);
CREATE INDEX bmi_UomHeight ON bmi (UomID, Height);

-- Written only by the outside handheld configuration program.
CREATE TABLE palm_selected_meals (
  MealID INTEGER
);

CREATE TABLE version_info (
  Version REAL
);

-- Journal tables: one set of rows per profile ---------------------------------------------------

CREATE TABLE weight_loss (
  PersonID INTEGER NOT NULL
    REFERENCES people (PersonID) ON DELETE CASCADE ON UPDATE CASCADE,
  ThisDate DATE NOT NULL,
  ThisWeight REAL,
  ThisLoss REAL,
  PRIMARY KEY (PersonID, ThisDate)
);

CREATE TABLE notes (
  PersonID INTEGER NOT NULL
    REFERENCES people (PersonID) ON DELETE CASCADE ON UPDATE CASCADE,
  RecordID INTEGER NOT NULL,
  ThisDate DATE,
  Notes TEXT COLLATE NOCASE,
  PRIMARY KEY (PersonID, RecordID)
);
CREATE INDEX notes_PersonDate ON notes (PersonID, ThisDate);

CREATE TABLE measurements (
  PersonID INTEGER NOT NULL
    REFERENCES people (PersonID) ON DELETE CASCADE ON UPDATE CASCADE,
  RecordID INTEGER NOT NULL,
  ThisDate DATE,
  Chest REAL,
  Waist REAL,
  Hips REAL,
  Biceps REAL,
  Forearm REAL,
  Thigh REAL,
  Calf REAL,
  BodyFat REAL,
  PRIMARY KEY (PersonID, RecordID)
);
CREATE INDEX measurements_PersonDate ON measurements (PersonID, ThisDate);

CREATE TABLE meals (
  PersonID INTEGER NOT NULL
    REFERENCES people (PersonID) ON DELETE CASCADE ON UPDATE CASCADE,
  RecordID INTEGER NOT NULL,
  ThisDate DATE,
  MealTypeID INTEGER,
  MealID INTEGER
    REFERENCES meals_list (MealID) ON DELETE CASCADE ON UPDATE CASCADE,
  Amount REAL,
  GIValue REAL,
  Calories REAL, Carbs REAL, Fat REAL, Protein REAL, Fiber REAL, Calcium REAL, Iron REAL,
  Sodium REAL, Potassium REAL, Zinc REAL, VitaminA REAL, VitaminE REAL, VitaminB6 REAL,
  VitaminB12 REAL, VitaminC REAL, SatFat REAL, MonoFat REAL, PolyFat REAL, Cholesterol REAL,
  Sugar REAL, Alcohol REAL, CalFromFat REAL, CalFromFatPct REAL, CalFromProtein REAL,
  CalFromProteinPct REAL, CalFromCarb REAL, CalFromCarbPct REAL, Custom1 REAL, Custom2 REAL,
  Custom3 REAL, Custom4 REAL, Custom5 REAL, NetCarbs INTEGER, SugarAlcohols REAL, TransFat REAL,
  Notes TEXT COLLATE NOCASE,
  IsPlanned BOOLEAN NOT NULL DEFAULT 0 CHECK (IsPlanned IN (0, 1)),
  PRIMARY KEY (PersonID, RecordID)
);
CREATE INDEX meals_PersonPlannedDate ON meals (PersonID, IsPlanned, ThisDate);
CREATE INDEX meals_MealID ON meals (MealID);

CREATE TABLE activities (
  PersonID INTEGER NOT NULL
    REFERENCES people (PersonID) ON DELETE CASCADE ON UPDATE CASCADE,
  RecordID INTEGER NOT NULL,
  ThisDate DATE,
  ActivityID INTEGER
    REFERENCES activities_list (ActivityID) ON DELETE CASCADE ON UPDATE CASCADE,
  Duration REAL,
  Amount TEXT COLLATE NOCASE,
  Pace TEXT COLLATE NOCASE,
  Sets TEXT COLLATE NOCASE,
  Reps TEXT COLLATE NOCASE,
  Calories INTEGER,
  Notes TEXT COLLATE NOCASE,
  IsPlanned BOOLEAN NOT NULL DEFAULT 0 CHECK (IsPlanned IN (0, 1)),
  PRIMARY KEY (PersonID, RecordID)
);
CREATE INDEX activities_PersonPlannedDate ON activities (PersonID, IsPlanned, ThisDate);
CREATE INDEX activities_ActivityID ON activities (ActivityID);

CREATE TABLE other_daily_data (
  PersonID INTEGER NOT NULL
    REFERENCES people (PersonID) ON DELETE CASCADE ON UPDATE CASCADE,
  RecordID INTEGER NOT NULL,
  ThisDate DATE,
  WaterConsumed REAL,
  PRIMARY KEY (PersonID, RecordID)
);
CREATE INDEX PersonDate ON other_daily_data (PersonID, ThisDate);

-- Sample tables: the pristine journals of the sample profiles -2 and -1, copied back into the
-- journal tables on a reset. They carry no relation to people: a pristine copy must outlive any
-- deletion of a people row, which is what it is there to repair. Columns follow the journal
-- tables' order (without IsPlanned), so a copy may list the journal columns once.

CREATE TABLE weight_loss_sample (
  PersonID INTEGER NOT NULL,
  ThisDate DATE NOT NULL,
  ThisWeight REAL,
  ThisLoss REAL,
  PRIMARY KEY (PersonID, ThisDate)
);

CREATE TABLE notes_sample (
  PersonID INTEGER NOT NULL,
  RecordID INTEGER NOT NULL,
  ThisDate DATE,
  Notes TEXT COLLATE NOCASE,
  PRIMARY KEY (PersonID, RecordID)
);

CREATE TABLE measurements_sample (
  PersonID INTEGER NOT NULL,
  RecordID INTEGER NOT NULL,
  ThisDate DATE,
  Chest REAL,
  Waist REAL,
  Hips REAL,
  Biceps REAL,
  Forearm REAL,
  Thigh REAL,
  Calf REAL,
  BodyFat REAL,
  PRIMARY KEY (PersonID, RecordID)
);

CREATE TABLE meals_sample (
  PersonID INTEGER NOT NULL,
  RecordID INTEGER NOT NULL,
  ThisDate DATE,
  MealTypeID INTEGER,
  MealID INTEGER,
  Amount REAL,
  GIValue REAL,
  Calories REAL, Carbs REAL, Fat REAL, Protein REAL, Fiber REAL, Calcium REAL, Iron REAL,
  Sodium REAL, Potassium REAL, Zinc REAL, VitaminA REAL, VitaminE REAL, VitaminB6 REAL,
  VitaminB12 REAL, VitaminC REAL, SatFat REAL, MonoFat REAL, PolyFat REAL, Cholesterol REAL,
  Sugar REAL, Alcohol REAL, CalFromFat REAL, CalFromFatPct REAL, CalFromProtein REAL,
  CalFromProteinPct REAL, CalFromCarb REAL, CalFromCarbPct REAL, Custom1 REAL, Custom2 REAL,
  Custom3 REAL, Custom4 REAL, Custom5 REAL, NetCarbs INTEGER, SugarAlcohols REAL, TransFat REAL,
  Notes TEXT COLLATE NOCASE,
  PRIMARY KEY (PersonID, RecordID)
);

CREATE TABLE activities_sample (
  PersonID INTEGER NOT NULL,
  RecordID INTEGER NOT NULL,
  ThisDate DATE,
  ActivityID INTEGER,
  Duration REAL,
  Amount TEXT COLLATE NOCASE,
  Pace TEXT COLLATE NOCASE,
  Sets TEXT COLLATE NOCASE,
  Reps TEXT COLLATE NOCASE,
  Calories INTEGER,
  Notes TEXT COLLATE NOCASE,
  PRIMARY KEY (PersonID, RecordID)
);

-- Work tables: emptied or rebuilt before each use. A make-table query re-creates one of these
-- with exactly this definition. ------------------------------------------------------------------

CREATE TABLE temp_alldates (
  ThisDate DATE,
  PersonID INTEGER,
  ThisIndex INTEGER
);

CREATE TABLE temp_graph1 (
  ThisWeek DATE
);

CREATE TABLE temp_export (
  ThisDate DATE,
  ThisWeight REAL,
  ThisLoss REAL,
  Notes TEXT COLLATE NOCASE
);

-- The columns of meals_list; no key, the wizard also lists nutrients in it.
CREATE TABLE temp_meals_search (
  MealID INTEGER,
  MealDesc TEXT COLLATE NOCASE,
  MealGroupID INTEGER,
  Amount TEXT COLLATE NOCASE,
  Calories REAL, Carbs REAL, Fat REAL, Protein REAL, Fiber REAL, Calcium REAL, Iron REAL,
  Sodium REAL, Potassium REAL, Zinc REAL, VitaminA REAL, VitaminE REAL, VitaminB6 REAL,
  VitaminB12 REAL, VitaminC REAL, SatFat REAL, MonoFat REAL, PolyFat REAL, Cholesterol REAL,
  Sugar REAL, Alcohol REAL, CalFromFat REAL, CalFromFatPct REAL, CalFromProtein REAL,
  CalFromProteinPct REAL, CalFromCarb REAL, CalFromCarbPct REAL, Custom1 REAL, Custom2 REAL,
  Custom3 REAL, Custom4 REAL, Custom5 REAL, NetCarbs INTEGER, SugarAlcohols REAL, TransFat REAL,
  GIValue REAL,
  USDANum TEXT COLLATE NOCASE,
  RecordTypeID INTEGER,
  IsModified BOOLEAN NOT NULL DEFAULT 0 CHECK (IsModified IN (0, 1))
);

CREATE TABLE temp_recent_meals (
  MealID INTEGER
);

CREATE TABLE temp_planned_meals (
  PersonID INTEGER,
  RecordID INTEGER,
  MealTypeID INTEGER,
  MealTypeDesc TEXT COLLATE NOCASE,
  MealDesc TEXT COLLATE NOCASE,
  Amount REAL,
  IsSelected BOOLEAN NOT NULL DEFAULT 0 CHECK (IsSelected IN (0, 1))
);

-- Duration is text here and may be the empty text.
CREATE TABLE temp_planned_activities (
  PersonID INTEGER,
  RecordID INTEGER,
  ActivityDesc TEXT COLLATE NOCASE,
  Duration TEXT COLLATE NOCASE,
  Amount TEXT COLLATE NOCASE,
  Pace TEXT COLLATE NOCASE,
  Sets TEXT COLLATE NOCASE,
  Reps TEXT COLLATE NOCASE,
  IsSelected BOOLEAN NOT NULL DEFAULT 0 CHECK (IsSelected IN (0, 1))
);

CREATE TABLE temp_recipes (
  RecipeID INTEGER,
  Calories REAL, Carbs REAL, Fat REAL, Protein REAL, Fiber REAL, Calcium REAL, Iron REAL,
  Sodium REAL, Potassium REAL, Zinc REAL, VitaminA REAL, VitaminE REAL, VitaminB6 REAL,
  VitaminB12 REAL, VitaminC REAL, SatFat REAL, MonoFat REAL, PolyFat REAL, Cholesterol REAL,
  Sugar REAL, Alcohol REAL, CalFromFat REAL, CalFromFatPct REAL, CalFromProtein REAL,
  CalFromProteinPct REAL, CalFromCarb REAL, CalFromCarbPct REAL, Custom1 REAL, Custom2 REAL,
  Custom3 REAL, Custom4 REAL, Custom5 REAL, NetCarbs INTEGER, SugarAlcohols REAL, TransFat REAL
);

-- Saved queries: calories eaten and burned per profile and day, journal rows only. ----------------

CREATE VIEW qryCalorieSumActivities AS
  SELECT PersonID, ThisDate, Sum(Calories) AS CaloriesBurned
  FROM activities
  WHERE IsPlanned = 0
  GROUP BY PersonID, ThisDate;

CREATE VIEW qryCalorieSumMeals AS
  SELECT PersonID, ThisDate, Sum(Calories) AS CaloriesEaten
  FROM meals
  WHERE IsPlanned = 0
  GROUP BY PersonID, ThisDate;
