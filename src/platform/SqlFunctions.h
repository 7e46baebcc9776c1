#pragma once

struct sqlite3;

namespace platform {

// The program's rounding rules as SQL functions, registered on every connection:
//   cint(x), clng(x)       whole number, halves to even (CInt, CLng); INTEGER
//   round_even(x [, d])    d decimals (default 0), halves to even (Round); REAL
//   round_away(x [, d])    halves away from zero (Format); REAL
//   round_up(x [, d])      halves towards plus infinity; REAL
//   format_standard(x)     "Standard" text (#,##0.00 in the locale, halves away from zero)
// NULL gives NULL; numeric text is read as its number; other text or negative d is an error.
class SqlFunctions {
public:
    // Returns SQLite's result code of the first registration that failed, else SQLITE_OK.
    static int registerOn(sqlite3* db);
};

} // namespace platform
