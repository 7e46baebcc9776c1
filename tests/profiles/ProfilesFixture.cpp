#include "ProfilesFixture.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "profiles/PasswordHash.h"
#include "profiles/ProfilesMenu.h"
#include "support/MainDbCopy.h"

#include <QFile>
#include <QHash>

namespace testprofiles {
namespace {

// Sample journals for a data file that ships without them: a few rows of each kind.
const char* const SampleRows = R"(
INSERT INTO weight_loss_sample (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES
  (-2, '2024-06-01', 160.5, 0), (-2, '2024-06-08', 158.25, 2.25), (-2, '2024-06-15', 157, 1.25),
  (-1, '2024-01-06', 210, 0), (-1, '2024-03-02', 201.5, 8.5);
INSERT INTO notes_sample (PersonID, RecordID, ThisDate, Notes) VALUES
  (-2, 1, '2024-06-01', 'Started the plan'), (-2, 2, '2024-06-09', 'Walked with Ann'),
  (-1, 1, '2024-01-06', 'First day');
INSERT INTO measurements_sample (PersonID, RecordID, ThisDate, Chest, Waist, Hips, Biceps, Forearm, Thigh,
  Calf, BodyFat) VALUES (-2, 1, '2024-06-01', 38, 33.5, 41, 12, 10, 22, 15, 0.31);
INSERT INTO meals_sample (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, GIValue, Calories, Carbs,
  Fat, Protein, NetCarbs, TransFat, Notes) VALUES
  (-2, 1, '2024-06-01', 1, (SELECT Min(MealID) FROM meals_list), 1.5, 40, 210.5, 30.25, 7, 5, 27, 0.1, 'Oats'),
  (-2, 2, '2024-06-14', 3, (SELECT Max(MealID) FROM meals_list), 1, NULL, 480, 52, 18, 30, 47, 0, NULL);
INSERT INTO activities_sample (PersonID, RecordID, ThisDate, ActivityID, Duration, Amount, Pace, Sets, Reps,
  Calories, Notes) VALUES (-2, 1, '2024-06-02', NULL, 45, '3', 'Brisk', '', '', 220, 'Park');
)";

const char* const JournalFromSamples = R"(
INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss)
  SELECT PersonID, ThisDate, ThisWeight, ThisLoss FROM weight_loss_sample;
INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) SELECT PersonID, RecordID, ThisDate, Notes FROM notes_sample;
INSERT INTO measurements (PersonID, RecordID, ThisDate, Chest, Waist, Hips, Biceps, Forearm, Thigh, Calf, BodyFat)
  SELECT PersonID, RecordID, ThisDate, Chest, Waist, Hips, Biceps, Forearm, Thigh, Calf, BodyFat
  FROM measurements_sample;
INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, GIValue, Calories, Carbs, Fat,
  Protein, NetCarbs, TransFat, Notes)
  SELECT PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, GIValue, Calories, Carbs, Fat, Protein,
  NetCarbs, TransFat, Notes FROM meals_sample;
INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Amount, Pace, Sets, Reps, Calories,
  Notes) SELECT PersonID, RecordID, ThisDate, ActivityID, Duration, Amount, Pace, Sets, Reps, Calories, Notes
  FROM activities_sample;
)";

platform::SqlParams paramsOf(const QVariantList& values) { return platform::SqlParams(values); }

} // namespace

const QString& hashOf(const QString& password)
{
    static QHash<QString, QString> made;
    auto found = made.find(password);
    if (found == made.end())
        found = made.insert(password, profiles::hashPassword(password));
    return *found;
}

void ProfilesTest::SetUp()
{
    ASSERT_TRUE(testsupport::openMainDbCopy());
    core::mainState().ErrorLogPath = core::errorLogFile();
    core::resetPendingHooks();
    core::setPendingHookLog([this](const QString& line) { hookLines << line; });
    exec("INSERT OR IGNORE INTO people (PersonID, PersonName) VALUES (-2, 'Sample Profile 1'), "
         "(-1, 'Sample Profile 2');");
    if (scalar("SELECT Count(*) FROM weight_loss_sample;").toInt() == 0) {
        ASSERT_TRUE(core::MainDB().executeScript(SampleRows)) << qPrintable(core::MainDB().lastError().text());
        ASSERT_TRUE(core::MainDB().executeScript(JournalFromSamples)) << qPrintable(core::MainDB().lastError().text());
    }
}

void ProfilesTest::TearDown()
{
    profiles::setProfilesMenu(nullptr);
    core::resetPendingHooks();
}

void ProfilesTest::addProfile(int personId, const QString& name, const QString& passwordHash,
                              const QVariant& backColor, const QVariant& nutTargetId)
{
    exec("INSERT INTO people (PersonID, PersonName, Password, BackColor, NutTargetID) VALUES (?, ?, ?, ?, ?);",
         {personId, name, passwordHash.isEmpty() ? QVariant() : QVariant(passwordHash), backColor, nutTargetId});
}

void ProfilesTest::exec(const QString& sql, const QVariantList& params)
{
    ASSERT_TRUE(core::MainDB().execute(sql, paramsOf(params))) << qPrintable(core::MainDB().lastError().text());
}

QVariant ProfilesTest::scalar(const QString& sql, const QVariantList& params)
{
    return core::MainDB().scalar(sql, paramsOf(params));
}

QList<QVariantList> ProfilesTest::rows(const QString& sql, const QVariantList& params)
{
    const auto result = core::MainDB().query(sql, paramsOf(params));
    EXPECT_TRUE(result.has_value()) << qPrintable(core::MainDB().lastError().text());
    return result ? result->rows : QList<QVariantList>();
}

QString ProfilesTest::errorLog() const
{
    QFile file(core::errorLogFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace testprofiles
