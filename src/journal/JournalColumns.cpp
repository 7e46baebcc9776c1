#include "journal/JournalColumns.h"

#include "platform/Paths.h"

namespace journal {
namespace {

using platform::GridColumnProps;

GridColumnProps column(const QString& name, const QString& caption, const QString& field, double width)
{
    return GridColumnProps::make(name, caption, field, width);
}

GridColumnProps number(const QString& name, const QString& caption, const QString& field, double width)
{
    GridColumnProps props = column(name, caption, field, width);
    props.alignment = Qt::AlignRight;
    return props;
}

GridColumnProps hidden(GridColumnProps props)
{
    props.visible = false;
    return props;
}

// Column 0 of the four journal grids: a cell button opens the date picker.
GridColumnProps dateColumn()
{
    GridColumnProps props =
        column(QStringLiteral("ThisDate"), QStringLiteral("Date"), QStringLiteral("ThisDate"), 1035);
    props.style = GridColumnProps::Style::EditButton;
    props.numberFormat = QStringLiteral("m/d/yy");
    return props;
}

// A food's or an exercise's name: a long one ends in "..." where the column ends, as in the layout
// files the journal's views read.
GridColumnProps nameColumn(const QString& name, const QString& caption, const QString& field, double width)
{
    GridColumnProps props = column(name, caption, field, width);
    props.elided = true;
    return props;
}

GridColumnProps dummyColumn() { return hidden(column(QStringLiteral("Dummy"), QStringLiteral("Dummy"), {}, 15)); }

} // namespace

QList<GridColumnProps> mealColumns()
{
    QList<GridColumnProps> columns{dateColumn(),
                                   column(QStringLiteral("MealTypeID"), QStringLiteral("Meal Type"),
                                          QStringLiteral("MealTypeID"), 1275),
                                   nameColumn(QStringLiteral("Meal"), QStringLiteral("Food Description"),
                                              QStringLiteral("MealID"), 3000),
                                   number(QStringLiteral("Amount"), QStringLiteral("Amount"),
                                          QStringLiteral("Amount"), 720)};
    for (int k = 1; k <= 10; ++k) {
        const QString name = QStringLiteral("Nut%1").arg(k);
        columns.append(number(name, name, {}, 930));
    }
    columns.append(number(QStringLiteral("GIValue"), QStringLiteral("GI"), QStringLiteral("GIValue"), 600));
    columns.append(hidden(column(QStringLiteral("MealID"), QStringLiteral("MealID"), QStringLiteral("MealID"), 600)));
    return columns;
}

QList<GridColumnProps> activityColumns()
{
    return {dateColumn(),
            nameColumn(QStringLiteral("Activity"), QStringLiteral("Exercise Description"), QStringLiteral("ActivityID"),
                       3300),
            number(QStringLiteral("Duration"), QStringLiteral("Minutes"), QStringLiteral("Duration"), 840),
            column(QStringLiteral("Pace"), QStringLiteral("Pace"), QStringLiteral("Pace"), 1000),
            number(QStringLiteral("Calories"), QStringLiteral("Calories"), QStringLiteral("Calories"), 840),
            column(QStringLiteral("Amount"), QStringLiteral("Distance / Weight"), QStringLiteral("Amount"), 1400),
            column(QStringLiteral("Sets"), QStringLiteral("Sets"), QStringLiteral("Sets"), 600),
            column(QStringLiteral("Reps"), QStringLiteral("Reps"), QStringLiteral("Reps"), 600),
            dummyColumn()};
}

QList<GridColumnProps> noteColumns()
{
    GridColumnProps notes = column(QStringLiteral("Notes"), QStringLiteral("Notes"), QStringLiteral("Notes"), 7000);
    notes.fieldLen = -1;
    return {dateColumn(), notes, dummyColumn()};
}

QList<GridColumnProps> measurementColumns()
{
    // The date column carries "Overall Difference" under it.
    QList<GridColumnProps> columns{dateColumn()};
    columns.first().width = 1650;
    const char* fields[] = {"Chest", "Waist", "Hips", "Biceps", "Forearm", "Thigh", "Calf"};
    for (const char* field : fields)
        columns.append(number(QLatin1String(field), QLatin1String(field), QLatin1String(field), 840));
    columns.append(number(QStringLiteral("BodyFat"), QStringLiteral("Body Fat %"), QStringLiteral("BodyFat"), 1000));
    columns.append(dummyColumn());
    return columns;
}

QList<GridColumnProps> totalsColumns()
{
    QList<GridColumnProps> columns;
    for (int k = 0; k <= 10; ++k)
        columns.append(number(QStringLiteral("Total%1").arg(k), QString(), {}, k == 0 ? 15 : 930));
    columns.first().visible = false;
    return columns;
}

QList<GridColumnProps> mealTypeListColumns()
{
    return {hidden(column(QStringLiteral("MealTypeID"), QStringLiteral("ID"), QStringLiteral("MealTypeID"), 600)),
            column(QStringLiteral("MealTypeDesc"), QStringLiteral("Meal Type"), QStringLiteral("MealTypeDesc"), 1800)};
}

QList<GridColumnProps> mealsListColumns()
{
    return {hidden(column(QStringLiteral("MealID"), QStringLiteral("ID"), QStringLiteral("MealID"), 600)),
            column(QStringLiteral("MealDesc"), QStringLiteral("Food Description"), QStringLiteral("MealDesc"), 4000),
            column(QStringLiteral("Amount"), QStringLiteral("Serving"), QStringLiteral("Amount"), 1400),
            number(QStringLiteral("Cal"), QStringLiteral("Cal"), QStringLiteral("Calories"), 600),
            number(QStringLiteral("Carbs"), QStringLiteral("Carbs"), QStringLiteral("Carbs"), 600),
            number(QStringLiteral("Fat"), QStringLiteral("Fat"), QStringLiteral("Fat"), 600),
            number(QStringLiteral("GIValue"), QStringLiteral("GI"), QStringLiteral("GIValue"), 500)};
}

QList<GridColumnProps> activitiesListColumns()
{
    return {hidden(column(QStringLiteral("ActivityID"), QStringLiteral("ID"), QStringLiteral("ActivityID"), 600)),
            column(QStringLiteral("ActivityDesc"), QStringLiteral("Exercise Description"),
                   QStringLiteral("ActivityDesc"), 4000),
            number(QStringLiteral("Duration"), QStringLiteral("Minutes"), QStringLiteral("Duration"), 700),
            column(QStringLiteral("Pace"), QStringLiteral("Pace"), QStringLiteral("Pace"), 900),
            number(QStringLiteral("Calories"), QStringLiteral("Calories"), QStringLiteral("Calories"), 700),
            column(QStringLiteral("Amount"), QStringLiteral("Distance / Weight"), QStringLiteral("Amount"), 1200),
            column(QStringLiteral("Sets"), QStringLiteral("Sets"), QStringLiteral("Sets"), 500),
            column(QStringLiteral("Reps"), QStringLiteral("Reps"), QStringLiteral("Reps"), 500)};
}

QString mealsLayoutFile(JournalView view)
{
    return view == JournalView::AllDates ? QStringLiteral("view_all_meals.grd")
                                         : QStringLiteral("view_single_meals.grd");
}

QString activitiesLayoutFile(JournalView view)
{
    return view == JournalView::AllDates ? QStringLiteral("view_all_activities.grd")
                                         : QStringLiteral("view_single_activities.grd");
}

QString layoutPath(const QString& fileName) { return platform::Paths::shippedFile(fileName); }

} // namespace journal
