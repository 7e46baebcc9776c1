#pragma once

#include "platform/DbError.h"

#include <QDate>
#include <QList>

#include <optional>

namespace platform {
class Database;
}

// The calendar's reads and writes of weight_loss. Every value enters the SQL as a bound parameter,
// and every walk that relies on date order asks for it.
namespace calendar {

struct DayWeight {
    QDate date;
    std::optional<double> weight;
    double loss = 0;
};

// The profile's rows from first to last (both included), in date order; none on failure
// (the database's lastError() tells why).
std::optional<QList<DayWeight>> monthWeights(platform::Database& db, qint64 personId, const QDate& first,
                                             const QDate& last);

// The weigh-ins either side of a day. A row without a weight counts as no weigh-in.
struct WeighIn {
    QDate date;
    double weight = 0;
};
struct NeighbourWeighIns {
    std::optional<WeighIn> previous;
    std::optional<WeighIn> next;
};
// None on failure.
std::optional<NeighbourWeighIns> neighbourWeighIns(platform::Database& db, qint64 personId, const QDate& day);

// One day's new weight, written as one transaction: the next weigh-in's loss, the removal of the
// day's row and, for a weight, its new row succeed together or not at all.
struct DaySave {
    qint64 personId = 0;
    QDate date;
    std::optional<double> weight; // none: the day's row is removed
    double loss = 0;
    std::optional<QDate> nextDate; // the next weigh-in whose loss changes with this day
    double nextLoss = 0;
};
enum class SaveOutcome {
    Saved,
    NextLossFailed, // the next weigh-in's loss could not be written; nothing was
    DayFailed,      // the day's row could not be replaced; nothing was
};
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    platform::DbError error;
};
SaveResult saveDay(platform::Database& db, const DaySave& save);

} // namespace calendar
