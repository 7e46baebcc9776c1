#pragma once

#include "platform/ColumnInfo.h"

struct sqlite3;

namespace platform {

// The program's rounding rules as SQL functions, registered on every connection:
//   cint(x), clng(x)       whole number, halves to even (CInt, CLng); INTEGER
//   round_even(x [, d])    d decimals (default 0), halves to even (Round); REAL
//   round_away(x [, d])    halves away from zero (Format); REAL
//   round_up(x [, d])      halves towards plus infinity; REAL
//   format_standard(x)     "Standard" text (#,##0.00 in the locale, halves away from zero)
//   decimal_total(a, b)    aggregate: the total of a x b, products and total as decimals (25 x
//                          1.333 is 33.325, not its binary neighbour below); rows with a NULL are
//                          left out, and no row gives NULL
// NULL gives NULL; numeric text is read as its number; other text or negative d is an error.
// For every search of text (SqlText::foldedLikeCondition):
//   fold_case(x)          the text composed (NFC) and case-folded by Unicode, a capital I with a
//                         dot folded to a plain i; NULL gives NULL
// And for copies made in SQL that must equal a copy through the program's values:
//   read_back_alike(kinds, v1, ...)  1 when every value, read as a column of its kind and bound
//                                    again, stays as it is (Statement::readsBackAlike); kinds
//                                    holds one letter a value (kindLetter)
class SqlFunctions {
public:
    static char kindLetter(ColumnInfo::Kind kind);

    // Returns SQLite's result code of the first registration that failed, else SQLITE_OK.
    static int registerOn(sqlite3* db);
};

} // namespace platform
