// The shipped exercise list and body-mass-index grid.
#include "DbToolTestSupport.h"
#include "ShippedFile.h"

#include "dbtool/CsvFile.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

using namespace dbtool;
using namespace dbtool::test;

namespace {

// The body weight, in kilograms, that the list's calories are for (150 lb).
constexpr double kReferenceKg = 68;

struct Exercise {
    QString description;
    double duration = 0;
    qint64 calories = 0;
    qint64 recordType = 0;
};

QHash<qint64, Exercise> shippedExercises(ShippedFile& db)
{
    SqliteStatement query
        = db.prepare(QStringLiteral("SELECT ActivityID, ActivityDesc, Duration, Calories, RecordTypeID FROM activities_list"));
    QHash<qint64, Exercise> exercises;
    while (query.step())
        exercises.insert(query.integer(0), {query.text(1), query.real(2), query.integer(3), query.integer(4)});
    return exercises;
}

CsvFile exerciseSource() { return CsvFile::read(QDir(sourceDataDir()).filePath(QStringLiteral("exercises.csv"))); }

struct BmiRow {
    double height;
    double weight;
    double bmi;
};

// The grid of one unit system in the order the file returns it (the chart asks for no sorting).
std::vector<BmiRow> bmiRows(ShippedFile& db, int uom)
{
    SqliteStatement query = db.prepare(QStringLiteral("SELECT Height, Weight, bmi FROM bmi WHERE UomID = ?"));
    query.bind(1, qint64(uom));
    std::vector<BmiRow> rows;
    while (query.step())
        rows.push_back({query.real(0), query.real(1), query.real(2)});
    return rows;
}

// The heights in stored order, and the run of weights that every height must repeat.
void checkGrid(const std::vector<BmiRow>& rows, QList<double>* heights, QList<double>* weights)
{
    ASSERT_FALSE(rows.empty());
    QList<double> run;
    for (const BmiRow& row : rows) {
        if (heights->isEmpty() || heights->last() != row.height) {
            ASSERT_FALSE(heights->contains(row.height)) << "height " << row.height << " is not grouped";
            if (!heights->isEmpty()) {
                ASSERT_EQ(run, *weights) << "weights of height " << heights->last();
            }
            heights->append(row.height);
            run.clear();
        }
        run << row.weight;
        if (heights->size() == 1)
            weights->append(row.weight);
    }
    ASSERT_EQ(run, *weights) << "weights of height " << heights->last();
    for (int i = 1; i < heights->size(); ++i)
        EXPECT_GT(heights->at(i), heights->at(i - 1));
    for (int i = 1; i < weights->size(); ++i)
        EXPECT_GT(weights->at(i), weights->at(i - 1));
}

class ActivityContent : public ::testing::Test {
protected:
    ShippedFile m_db {QStringLiteral("tlg2x.dat")};
};

} // namespace

TEST_F(ActivityContent, ExerciseCaloriesAreThoseOfTheirMetValue)
{
    const CsvFile source = exerciseSource();
    const QHash<qint64, Exercise> exercises = shippedExercises(m_db);
    ASSERT_EQ(exercises.size(), qsizetype(source.rows().size()));
    ASSERT_GE(exercises.size(), 100);
    QStringList wrong;
    for (const CsvRow& row : source.rows()) {
        const qint64 id = source.requiredInteger(row, QStringLiteral("ActivityID"));
        const double met = source.requiredNumber(row, QStringLiteral("MET"));
        const Exercise exercise = exercises.value(id);
        const QString name = QStringLiteral("%1 %2").arg(id).arg(exercise.description);
        // From sitting quietly (1) to the hardest listed efforts.
        if (met < 1 || met > 23)
            wrong << name + QStringLiteral(": MET %1").arg(met);
        if (exercise.description != source.requiredText(row, QStringLiteral("ActivityDesc")) || exercise.recordType != 1
            || exercise.duration <= 0 || exercise.duration != source.requiredNumber(row, QStringLiteral("Duration")))
            wrong << name + QStringLiteral(": describing columns");
        if (std::abs(exercise.calories - met * kReferenceKg * exercise.duration / 60) > kWhole)
            wrong << name + QStringLiteral(": %1 kcal for MET %2").arg(exercise.calories).arg(met);
    }
    EXPECT_EQ(wrong, QStringList());
    EXPECT_EQ(m_db.column("SELECT ActivityDesc FROM activities_list GROUP BY ActivityDesc HAVING count(*) > 1"),
              QStringList());
}

TEST_F(ActivityContent, DistancesAreThePaceOverTheMinutes)
{
    // "1.5 miles" at "3.0 mph" for 30 minutes: a default distance and pace must agree.
    const QRegularExpression miles(QStringLiteral("^([\\d.]+) miles?$"));
    const QRegularExpression mph(QStringLiteral("^([\\d.]+) mph$"));
    SqliteStatement query = m_db.prepare(QStringLiteral("SELECT ActivityID, Amount, Pace, Duration FROM activities_list"));
    int checked = 0;
    QStringList wrong;
    while (query.step()) {
        const auto distance = miles.match(query.text(1));
        const auto pace = mph.match(query.text(2));
        if (!distance.hasMatch() || !pace.hasMatch())
            continue;
        ++checked;
        const double expected = pace.captured(1).toDouble() * query.real(3) / 60;
        if (std::abs(distance.captured(1).toDouble() - expected) > 0.1 * expected + 0.05)
            wrong << QStringLiteral("%1: %2 at %3").arg(query.integer(0)).arg(query.text(1), query.text(2));
    }
    EXPECT_EQ(wrong, QStringList());
    EXPECT_GT(checked, 5);
}

TEST_F(ActivityContent, BmiGridHoldsTheIndexOfEveryCell)
{
    // Pounds and inches: 703 lb/in^2 per kg/m^2; kilograms and metres: kg/m^2.
    for (const auto& [uom, factor] : {std::pair {1, 703.0}, std::pair {2, 1.0}}) {
        QStringList wrong;
        for (const BmiRow& row : bmiRows(m_db, uom)) {
            const double index = factor * row.weight / (row.height * row.height);
            // Whole numbers: the chart's bands (up to 24, 25 to 29, 30 up) leave no room between.
            if (std::abs(row.bmi - index) > kWhole || row.bmi != std::floor(row.bmi))
                wrong << QStringLiteral("%1 x %2: %3").arg(row.height).arg(row.weight).arg(row.bmi);
        }
        EXPECT_EQ(wrong, QStringList()) << "UomID " << uom;
    }
    EXPECT_EQ(m_db.integer("SELECT count(*) FROM bmi WHERE UomID NOT IN (1, 2)"), 0);
}

TEST_F(ActivityContent, BmiGridRunsAsTheChartDrawsIt)
{
    QList<double> inches, pounds;
    checkGrid(bmiRows(m_db, 1), &inches, &pounds);
    ASSERT_FALSE(pounds.isEmpty());
    // Pounds snap to multiples of 5 from 110 to 305; the chart window fits 40 columns.
    EXPECT_LE(pounds.size(), 40);
    for (double weight : pounds)
        EXPECT_TRUE(weight >= 110 && weight <= 305 && std::fmod(weight, 5) == 0) << weight;

    QList<double> metres, kilograms;
    checkGrid(bmiRows(m_db, 2), &metres, &kilograms);
    ASSERT_FALSE(kilograms.isEmpty());
    // Heights 1.41 to 2.04 m in steps of 0.03, weights in even kilograms; the window fits 45.
    ASSERT_EQ(metres.size(), 22);
    for (int i = 0; i < metres.size(); ++i)
        EXPECT_NEAR(metres.at(i), 1.41 + 0.03 * i, 1e-9);
    EXPECT_LE(kilograms.size(), 45);
    for (double weight : kilograms)
        EXPECT_TRUE(weight == std::floor(weight) && std::fmod(weight, 2) == 0) << weight;
}
