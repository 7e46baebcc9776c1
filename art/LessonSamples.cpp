#include "art/LessonSamples.h"

#include <QLocale>

namespace art::samples {

namespace {

// The weights of June by day; 0 where no weight was entered. May ended at 186.6.
constexpr double LastOfMay = 186.6;
constexpr double JuneWeights[30] = {186.4, 186.0, 186.2, 185.6, 185.1, 0,     184.6, 184.3, 183.9, 184.1,
                                    183.0, 182.4, 182.2, 0,     181.8, 181.5, 181.7, 181.0, 180.9, 0,
                                    180.6, 180.4, 180.0, 0,     179.6, 179.8, 179.2, 0,     178.9, 178.7};

QString signedOneDecimal(double value)
{
    const QString text = QString::number(value, 'f', 1);
    return value > 0 ? QLatin1Char('+') + text : text;
}

QString calories(int day) { return QLocale(QLocale::English).toString(1450 + (day * 73) % 400); }

double lossOn(int day, double* previous)
{
    const double weight = JuneWeights[day - 1];
    if (weight == 0)
        return 0;
    const double loss = weight - *previous;
    *previous = weight;
    return loss;
}

QList<CalendarDay> june()
{
    QList<CalendarDay> days;
    double previous = LastOfMay;
    for (int day = 1; day <= 35; ++day) {
        CalendarDay cell;
        if (day <= 30) {
            cell.number = day;
            cell.calories = calories(day);
            const double weight = JuneWeights[day - 1];
            if (weight != 0) {
                cell.loss = signedOneDecimal(lossOn(day, &previous));
                cell.weight = QString::number(weight, 'f', 1);
            }
        }
        days << cell;
    }
    return days;
}

QStringList weekTotals()
{
    QStringList totals;
    double previous = LastOfMay;
    for (int week = 0; week < 5; ++week) {
        double sum = 0;
        for (int day = week * 7 + 1; day <= qMin(30, week * 7 + 7); ++day)
            sum += lossOn(day, &previous);
        totals << signedOneDecimal(sum);
    }
    return totals;
}

QList<CalendarDay> weighIns()
{
    QList<CalendarDay> days;
    const int weighed[] = {9, 12, 16, 19};
    for (int day = 8; day <= 20; ++day) {
        if (day == 14)
            continue;
        CalendarDay cell{day, {}, calories(day), {}};
        for (int w : weighed)
            if (w == day)
                cell.weight = QString::number(JuneWeights[day - 1], 'f', 1);
        days << cell;
    }
    return days;
}

} // namespace

const StatFigure Statistics[6] = {
    {QStringLiteral("Goal (Lbs)"), QStringLiteral("165")},  {QStringLiteral("Lbs. Lost"), QStringLiteral("21.3")},
    {QStringLiteral("Lbs/Week"), QStringLiteral("1.6")},    {QStringLiteral("Lbs. Left"), QStringLiteral("13.7")},
    {QStringLiteral("Days Left"), QStringLiteral("60")},    {QStringLiteral("Proj. Date"), QStringLiteral("8/29/2025")},
};

const QList<CalendarDay> JuneDays = june();
const QStringList WeekTotals = weekTotals();
const int SelectedDayNumber = 12;
const QString MonthlyTotal = signedOneDecimal(JuneWeights[29] - LastOfMay);
const QList<CalendarDay> WeighInDays = weighIns();

const QList<QStringList> MealRows = {
    {"Breakfast", "Oat cereal, 1 cup", "1", "150", "3", "27", "5"},
    {"Breakfast", "Milk, skim, 1 cup", "1", "83", "0.2", "12", "8"},
    {"Lunch", "Turkey sandwich", "1", "320", "9", "34", "24"},
    {"Lunch", "Apple, medium", "1", "95", "0.3", "25", "0.5"},
    {"Snack", "Yogurt, low fat", "1", "154", "3.8", "17", "13"},
    {"Dinner", "Grilled salmon, 4 oz", "1", "233", "10", "0", "34"},
    {"Dinner", "Brown rice, 1 cup", "1", "216", "1.8", "45", "5"},
};

const QList<QStringList> MoreMealRows = {
    {"Breakfast", "Scrambled eggs", "1", "180", "12", "2", "12"},
    {"Breakfast", "Toast, whole wheat", "1", "69", "0.9", "12", "3.6"},
    {"Lunch", "Garden salad", "1", "120", "7", "11", "3"},
    {"Lunch", "Vegetable soup, 1 cup", "1", "160", "3", "26", "6"},
    {"Snack", "Trail mix, 1/4 cup", "1", "173", "11", "17", "5"},
    {"Dinner", "Chicken stir-fry", "1", "394", "9.6", "48", "32"},
    {"Dinner", "Green beans, 1 cup", "1", "44", "0.4", "10", "2.4"},
    {"Snack", "Popcorn, air-popped", "1", "62", "0.7", "12", "2"},
};

const QList<QStringList> ExerciseRows = {
    {"Walking, 3.5 mph", "30", "Brisk", "140", "1.75 mi"},
    {"Cycling, leisurely", "25", "Moderate", "170", "5 mi"},
    {"Weight training", "20", "Light", "92", ""},
};

const QString ExerciseTotalsLine = QStringLiteral(
    "Minutes: 75     Calories Burned: 402     Calories Eaten: 1,251     Net Calories: 849");

const QList<QStringList> PlannedMealRows = {
    {"6/13/25", "Breakfast", "Oat cereal, 1 cup", "150"}, {"6/13/25", "Lunch", "Garden salad", "120"},
    {"6/13/25", "Lunch", "Whole wheat roll", "110"},      {"6/13/25", "Dinner", "Chicken stir-fry", "380"},
    {"6/14/25", "Breakfast", "Scrambled eggs", "180"},    {"6/14/25", "Dinner", "Vegetable soup", "160"},
};

namespace {

constexpr int ServingsColumn = 2;

void dropServings(art::screens::Grid& g, int column)
{
    g.headers.removeAt(column);
    g.widths.removeAt(column);
    for (QStringList& row : g.rows)
        row.removeAt(column);
}

} // namespace

art::screens::Grid mealsGrid(int px, double headerHeight, double rowHeight, bool servings)
{
    art::screens::Grid g;
    g.headers = {"Meal Type", "Food Description", "Servings", "Calories", "Fat", "Carbs", "Protein"};
    // every header whole at the pictures' smallest size
    g.widths = {1.15, 1.95, 1.05, 0.95, 0.65, 0.7, 0.9};
    g.rows = MealRows;
    g.px = px;
    g.headerHeight = headerHeight;
    g.rowHeight = rowHeight;
    if (!servings)
        dropServings(g, ServingsColumn);
    return g;
}

art::screens::Grid mealTotalsGrid(int px, double rowHeight, bool servings)
{
    art::screens::Grid g;
    g.px = px;
    g.headerHeight = 0;
    g.rowHeight = rowHeight;
    // the label spans the meal type and description columns, so the figures stay under theirs
    g.headers = {"", "", "", "", "", ""};
    g.widths = {3.1, 1.05, 0.95, 0.65, 0.7, 0.9};
    g.rows = {{"Daily Totals", "", "1,251", "28.1", "160", "89.5"},
              {"Over/Under Target", "", "-549", "-31.9", "-40", "+14.5"}};
    if (!servings)
        dropServings(g, 1);
    g.headers.clear();
    return g;
}

art::screens::Grid exerciseGrid(int px, double headerHeight, double rowHeight)
{
    art::screens::Grid g;
    g.headers = {"Exercise Description", "Minutes", "Pace", "Calories", "Distance"};
    g.widths = {2.6, 0.9, 1.0, 0.9, 1.0};
    g.rows = ExerciseRows;
    g.px = px;
    g.headerHeight = headerHeight;
    g.rowHeight = rowHeight;
    return g;
}

} // namespace art::samples
