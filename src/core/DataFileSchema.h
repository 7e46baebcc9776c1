#pragma once

#include <QString>

namespace platform {
class Database;
struct TableDef;
} // namespace platform

namespace core {

// A data file may hold only the program's own structure: the tables, columns, relations, rules,
// indexes and views of the shipped empty data file (tlg2x.dat) and of the tables the program adds
// itself (addOwnTable). A file of an earlier version lacks some of them, which is allowed; anything
// else is not, above all a trigger, which would run its own statements whenever the program writes.
// What is compared is read through SQLite's own descriptions (pragmas), not from the statement
// texts, except each table's CHECK rules and options, which no pragma describes.

// The first thing in db that is not the program's own, in words ("it holds a trigger, "x""); ""
// when there is none. Also names a file whose structure cannot be read. When the program's own
// structure cannot be read (its shipped file missing), that is the finding only if strict; else
// the file passes, so that a broken installation never locks the user out of a file the program
// has been using.
QString foreignStructureFinding(platform::Database& db, bool strict = true);

// The first row whose declared relation points at nothing, in words; "" when every relation holds.
QString brokenRelationFinding(platform::Database& db);

// A table the program makes beside those of the shipped file, as it makes it.
void addOwnTable(const platform::TableDef& table);

} // namespace core
