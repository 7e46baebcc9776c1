#pragma once

#include "exchange/ConversionRows.h"
#include "platform/Statement.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace platform {
class Database;
struct QueryResult;
}

namespace exchange {

// What one table's copy works with; nothing of it outlives the call.
struct ConversionContext {
    ConversionContext(platform::Database& sourceDb, platform::Database& targetDb, const QString& table, double version,
                      const QString& log)
        : source(sourceDb), target(targetDb), tableName(table), oldVersion(version), logFile(log)
    {
    }

    platform::Database& source;
    platform::Database& target;
    QString tableName;
    double oldVersion = 0;
    QString logFile;
    qint64 nextRecord = 0; // the next RecordID given to a copied row
    int rowCounter = 0;    // rows stored so far
    int linkRank = 1;      // the Rank of the next link whose source has none
    int unplaced = 0;      // rows refused or kept without their food
    // The source's foods by MealID, for the tables that find their food again in the target.
    const platform::QueryResult* sourceFoods = nullptr;
    QHash<QString, int> sourceFoodColumns;
    QHash<qint64, int> sourceFoodRows;
    // Each source food's match in the target, once found: the target's foods do not change
    // while the rows that name them are copied.
    QHash<qint64, std::optional<qint64>> foundFoods;
    // The two food lookups, prepared at the first food asked for.
    std::unique_ptr<platform::Statement> foodByCode;
    std::unique_ptr<platform::Statement> foodByName;
};

// A failure that ends one table's copy, with the description for the error log.
struct ConversionError {
    QString description;
};

// Names in the import log a row that was refused or kept without its food, and counts it.
void logUnplaced(ConversionContext& context, const QString& text);

// Fills the new target row from one source row; false drops the row (a link with neither a
// description nor an address).
using RowBuilder = bool (*)(const SourceRow& source, TargetRow& target, ConversionContext& context);

// The row builders of the profile and journal tables, and of the food and exercise tables.
RowBuilder profileTableBuilder(const QString& tableName);
RowBuilder foodTableBuilder(const QString& tableName);

} // namespace exchange
