/*
 * Copies the empty data file, opens the copy and fills it inside one transaction: first the person
 * and the optional foods and recipes, then the journal day by day from the oldest to the newest.
 * One generator seeded from the spec supplies the random values, so the order of the draws is part
 * of the result: asking for foods or recipes changes the journal that follows, even with the same
 * seed. A failed insert stops the work at once, and its reason travels back through the optional
 * error string.
 */
#include "ProfileGenerator.h"

#include "platform/Database.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"
#include "units/Rounding.h"

#include <QFile>

#include <algorithm>
#include <random>

namespace bench {
namespace {

// Returns false whatever happens, so a caller can store the reason and leave in one statement. A
// null error pointer means the caller doesn't want the text.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Runs a prepared insert once with the values given.
bool insertRow(platform::Statement& insert, const QVariantList& values)
{
    if (!insert.bind(platform::SqlParams(values)))
        return false;
    // The outcome is kept before the reset, which readies the statement for the next row's values.
    const bool done = insert.step() == platform::Statement::Step::Done;
    insert.reset();
    return done;
}

// Holds the state that must run on through one whole profile: the random sequence and the last
// record number. It keeps references to the database and the spec, so both must outlive it.
class Writer {
public:
    Writer(platform::Database& db, const ProfileSpec& spec) : m_db(db), m_spec(spec), m_random(spec.seed) {}

    bool write(ProfileCounts& counts, QString* error)
    {
        // The catalogue comes before the journal because both draw from the same generator;
        // swapping them would change the generated numbers.
        if (!writePerson() || !writeCatalogue())
            return fail(error, m_db.lastError().text());
        platform::Statement weight(m_db, QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) "
                                                        "VALUES (?, ?, ?, ?)"));
        // Amount is fixed at 1 in the SQL, so mealRow supplies 14 values for 15 columns. Its list
        // must keep this column order, since the values are bound by position.
        platform::Statement meal(m_db, QStringLiteral("INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, "
                                                      "Amount, Calories, Carbs, Fat, Protein, Fiber, Sodium, CalFromFat, "
                                                      "CalFromProtein, CalFromCarb, IsPlanned) "
                                                      "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        platform::Statement exercise(m_db, QStringLiteral("INSERT INTO activities (PersonID, RecordID, ThisDate, Duration, "
                                                          "Calories, IsPlanned) VALUES (?, ?, ?, ?, ?, ?)"));
        platform::Statement measurement(m_db, QStringLiteral("INSERT INTO measurements (PersonID, RecordID, ThisDate, "
                                                             "Chest, Waist, Hips, Biceps, Forearm, Thigh, Calf, BodyFat) "
                                                             "VALUES (?, ?, ?, ?, ?, ?, 14, 12, 25, 16, ?)"));
        if (!weight.isValid() || !meal.isValid() || !exercise.isValid() || !measurement.isValid())
            return fail(error, m_db.lastError().text());
        double previous = 0;
        double current = 228.0;
        // Both ends are included. With days at 0, firstDay() falls one day after lastDay, so the
        // loop writes nothing and the call still succeeds.
        for (QDate day = m_spec.firstDay(); day <= m_spec.lastDay; day = day.addDays(1)) {
            current = nextWeight(current, day);
            // A loss is positive when the weight fell: 228.0 followed by 227.6 gives 0.4. The
            // first day has nothing to compare with and gets 0.
            const double loss = counts.weights == 0 ? 0 : round2(previous - current);
            if (!insertRow(weight, {m_spec.personId, day, current, loss}))
                return fail(error, weight.error().text());
            previous = current;
            ++counts.weights;
            // The weight count has just been raised, so it is the day's number starting at 1. With
            // measurementDays at 7, days 1, 8, 15 and so on get a row.
            if (m_spec.measurementDays > 0 && counts.weights % m_spec.measurementDays == 1) {
                // The sizes follow the weight so that they change over time: at 220 the waist is
                // 40, the hips 44 and the chest 47.83. The four limb sizes are constants in the
                // SQL.
                const double waist = round2(current / 5.5);
                // Meals, exercises and measurements share one record counter, so a RecordID is not
                // repeated across the three tables within a run.
                if (!insertRow(measurement, {m_spec.personId, ++m_recordId, day, round2(current / 4.6), waist,
                                             round2(waist + 4), round2(current / 9.5)}))
                    return fail(error, measurement.error().text());
                ++counts.measurements;
            }
            for (int k = uniform(m_spec.minMeals, m_spec.maxMeals); k > 0; --k) {
                if (!insertRow(meal, mealRow(day, k)))
                    return fail(error, meal.error().text());
                ++counts.meals;
            }
            // Zero is a possible draw, so some days have no exercise. About one exercise in ten is
            // marked as planned.
            for (int k = uniform(0, m_spec.maxExercises); k > 0; --k) {
                if (!insertRow(exercise, {m_spec.personId, ++m_recordId, day, uniform(10, 90), uniform(60, 700),
                                          uniform(0, 9) == 0}))
                    return fail(error, exercise.error().text());
                ++counts.exercises;
            }
        }
        return true;
    }

private:
    bool writePerson()
    {
        return m_db.execute(QStringLiteral("INSERT INTO people (PersonID, PersonName, Goal, BirthDate, HeightFeet, "
                                           "HeightInches, GenderID, BackColor, NutTargetID) "
                                           "VALUES (?, 'Benchmark', 165, '1970-04-12', 5, 10, 1, 16769216, 30)"),
                            {m_spec.personId})
            && m_db.execute(QStringLiteral("INSERT INTO rewards (PersonID, RewardType, RewardWeight, RewardMessage, "
                                           "RewardSound) VALUES (?, 0, 2, 'Well done', '')"),
                            {m_spec.personId});
    }

    bool writeCatalogue()
    {
        // Leaving here makes no draws, so a spec without foods and recipes starts its journal at
        // the beginning of the random sequence.
        if (m_spec.ownFoods <= 0 && m_spec.recipes <= 0)
            return true;
        const QVariant last = m_db.scalar(QStringLiteral("SELECT max(MealID) FROM meals_list"));
        const auto shipped = m_db.query(QStringLiteral("SELECT MealID FROM meals_list WHERE RecordTypeID = 1"));
        if (!last.isValid() || !shipped || shipped->rows.isEmpty())
            return false;
        static const char* const words[] = {"chicken", "rice", "bean", "salad", "soup", "bread", "apple", "cheese"};
        // New entries are numbered on from the highest MealID present, own foods first and recipes
        // after them, which keeps them clear of the existing ids.
        qint64 id = last.toLongLong();
        for (int i = 1; i <= m_spec.ownFoods; ++i) {
            // The words repeat after 64 names, so the number keeps each name distinct: i = 10
            // gives "My bean rice no. 10".
            const QString name = QStringLiteral("My %1 %2 no. %3").arg(QLatin1String(words[i % 8]),
                                                                      QLatin1String(words[(i / 8) % 8])).arg(i);
            const double calories = uniform(20, 600);
            if (!m_db.execute(QStringLiteral("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, "
                                             "Fat, Protein, Carbs, RecordTypeID, IsModified) "
                                             "VALUES (?, ?, ?, '1 serving', ?, ?, ?, ?, 2, 0)"),
                              {++id, name, uniform(1, 23), calories, round2(calories / 30), round2(calories / 25),
                               round2(calories / 8)}))
                return false;
        }
        for (int i = 1; i <= m_spec.recipes; ++i) {
            const qint64 recipe = ++id;
            if (!m_db.execute(QStringLiteral("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, "
                                             "RecordTypeID, IsModified) VALUES (?, ?, 24, ?, 0, 0)"),
                              {recipe, QStringLiteral("Recipe %1 %2").arg(QLatin1String(words[i % 8])).arg(i),
                               QString::number(uniform(1, 8))}))
                return false;
            for (int k = 0; k < m_spec.ingredients; ++k) {
                // Each ingredient is drawn independently from the foods read above, so a recipe
                // can hold the same food twice. The user's own foods are not in that list.
                // Servings run from 0.5 to 2 in halves.
                const QVariant food = shipped->rows.at(uniform(0, int(shipped->rows.size()) - 1)).value(0);
                if (!m_db.execute(QStringLiteral("INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (?, ?, ?)"),
                                  {recipe, food, uniform(1, 4) * 0.5}))
                    return false;
            }
        }
        return true;
    }

    // A slow drift down in the first years, then a wandering plateau, with daily noise.
    double nextWeight(double current, const QDate& day)
    {
        // For three years the pull is 0.02 down a day, about 22 in total. After that it is upward
        // below 175 and slightly downward otherwise, which holds the weight around that level.
        const double drift = day < m_spec.firstDay().addYears(3) ? -0.02 : (current < 175 ? 0.01 : -0.005);
        // The distribution is built anew for each call, so no spare value is carried between days.
        // Halving the noise leaves a standard deviation of 0.3.
        const double noise = std::normal_distribution<double>(0, 0.6)(m_random);
        return round2(std::clamp(current + drift + noise * 0.5, 150.0, 260.0));
    }

    QVariantList mealRow(const QDate& day, int k)
    {
        const double calories = uniform(40, 650);
        // The draw is a percentage of the calories, turned into grams at 9 calories a gram for fat
        // and 4 for protein. For 450 calories with 20 percent each, that is 10 g of fat and 22.5 g
        // of protein; carbs take the remaining 270 calories, 67.5 g.
        const double fat = round2(calories * uniform(10, 45) / 900.0);
        const double protein = round2(calories * uniform(5, 35) / 400.0);
        const double carbs = round2(std::max(0.0, (calories - fat * 9 - protein * 4) / 4));
        const bool planned = uniform(0, 19) == 0;
        // k counts down from the day's number of meals, so k % 4 + 1 spreads them over types 1 to
        // 4: seven meals give 4, 3, 2, 1, 4, 3, 2.
        return {m_spec.personId, ++m_recordId, day, (k % 4) + 1, calories, carbs, fat, protein,
                round2(carbs * 0.1), uniform(5, 900), round2(fat * 9), round2(protein * 4), round2(carbs * 4), planned};
    }

    // Both bounds are included, and low must not exceed high, so a spec needs minMeals no greater
    // than maxMeals.
    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    static double round2(double value) { return units::roundHalfAwayFromZero(value, 2); }

    platform::Database& m_db;
    const ProfileSpec& m_spec;
    std::mt19937 m_random;
    qint64 m_recordId = 0;
};

} // namespace

std::optional<ProfileCounts> writeProfile(platform::Database& db, const ProfileSpec& spec, QString* error)
{
    platform::Transaction transaction(db);
    ProfileCounts counts;
    // The prepared statements are locals of write(), so they are gone before the commit below.
    if (!transaction.isActive() || !Writer(db, spec).write(counts, error))
        return std::nullopt;
    if (!transaction.commit()) {
        fail(error, transaction.error().text());
        return std::nullopt;
    }
    return counts;
}

std::optional<ProfileCounts> generateProfileFile(const QString& shippedDataFile, const QString& target,
                                                 const ProfileSpec& spec, QString* error)
{
    // QFile::copy refuses to overwrite, so a file left from an earlier run has to go first.
    QFile::remove(target);
    if (!QFile::copy(shippedDataFile, target)) {
        fail(error, QStringLiteral("Cannot copy %1 to %2").arg(shippedDataFile, target));
        return std::nullopt;
    }
    // The copy takes over the source's permissions, and a read-only installed file would otherwise
    // give a copy that can't be written.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    platform::Database db;
    const platform::OpenResult opened = db.open(target, platform::OpenMode::DataFile);
    if (!opened.ok()) {
        fail(error, opened.message);
        return std::nullopt;
    }
    return writeProfile(db, spec, error);
}

} // namespace bench
