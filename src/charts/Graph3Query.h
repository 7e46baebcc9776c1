#pragma once

#include "journal/NutrientModel.h"

#include <QDate>
#include <QString>

#include <optional>

// Chart 3's query, title and day range for the quantity chosen by NutrientID: 1 to 35 a nutrient
// (1 calories eaten; 23, 25, 27 a share of the calories), 101 calories burned, 102 net calories.
namespace charts {

// The query (journal rows only, one row per day, oldest first; its one parameter is :PersonID);
// nullopt for an id that is none of these.
std::optional<QString> graph3Sql(int nutrientId);

// The chart's title; nullopt for an unknown id.
std::optional<QString> graph3Title(int nutrientId, const journal::NutrientModel& model);

// The first and the last day with journal meals or exercises of the profile; nullopt when it has
// neither.
struct DayRange {
    QDate first;
    QDate last;
};
std::optional<DayRange> journalDayRange(const QString& personId);

// What feeds chart 3's date lists: the day table for net calories, else the query itself.
QString graph3ListSource(int nutrientId, const QString& graph3Sql);

// The data side of preparing chart 3 for a quantity: Graph3SQL of chartState() rebuilt and, for
// net calories, the day table refilled with every day from the profile's first to its last journal
// day (only emptied when it has none). Answers the chart's title and the date lists' source;
// nullopt, changing nothing, for an unknown id.
struct Graph3Prepared {
    QString title;
    QString listSource;
};
std::optional<Graph3Prepared> prepareGraph3Query(int nutrientId);

} // namespace charts
