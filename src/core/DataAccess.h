#pragma once

#include "platform/SqlParams.h"

#include <QString>
#include <QVariant>

namespace platform {
class Database;
}

namespace core {

// One value from the database, as text: runs "SELECT <expression> FROM <table> WHERE <criteria>;"
// (no WHERE when criteria is empty) and answers the first row's field named fieldName, or the
// field named by the expression itself when fieldName is empty (a plain column name; an
// aggregate needs an alias, "Max(weight_loss.ThisDate) AS LastDate" with "LastDate").
// The answer is "" for no row, a NULL value, no such field, and any failure; nothing is logged
// or shown. Numbers come as up to 15 significant digits in the locale without group separators,
// dates in the short date form, Yes/No values as "True" or "False".
//
// The plain form is for criteria that code builds from ids and SqlDate literals. Whenever a
// value comes from outside the code (typed text, a file, a setting), use the bound form: put
// "?" (or ":name") in the criteria and pass the values as params.
QString LookupValue(const QString& expression, const QString& table, const QString& criteria,
                    const QString& fieldName = {});
QString LookupValueBound(const QString& expression, const QString& table, const QString& criteria,
                         const platform::SqlParams& params, const QString& fieldName = {});

// The same on another open connection.
QString LookupValueIn(const QString& expression, const QString& table, const QString& criteria,
                      const QString& fieldName, platform::Database& db);
QString LookupValueBoundIn(const QString& expression, const QString& table, const QString& criteria,
                           const platform::SqlParams& params, const QString& fieldName, platform::Database& db);

// The statement LookupValue runs.
QString lookupStatement(const QString& expression, const QString& table, const QString& criteria);

// A date as the data file's literal, '2004-03-05' in single quotes: from a date, a date and
// time (the time is dropped) or a text that reads as a date. "" for anything else.
QString SqlDate(const QVariant& value);

} // namespace core
