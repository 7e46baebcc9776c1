#pragma once

#include <QString>

namespace platform {
class Database;
}

namespace exchange {

struct ConversionContext;

// Attaches the old file, read only, to the target's connection for copyTableWhole; without it
// the rows go one by one.
bool attachImportSource(platform::Database& target, const QString& sourcePath);

// Copies the rows of a table of a file of 2.5 or later into the target with one INSERT ...
// SELECT, each rule of the row-by-row copy said in SQL (foods found again through the same
// lookup). sourceRows is the source table and its filter ("meals WHERE ..."), order the columns
// the row copy reads them in, so that both number them alike. False when the rows must go one by
// one instead: an older file, a table whose rules SQL cannot say, a value the statement could not
// treat alike, or a row the target refuses (so that it is named as before); the target is then as
// it was.
bool copyTableWhole(ConversionContext& context, const QString& sourceRows, const QString& order);

// Tests only: false sends every table row by row, so the two ways can be compared.
void setWholeTableCopies(bool on);
// Tests only: how many tables went whole so far, to tell which way a copy took.
int wholeTableCopiesMade();

} // namespace exchange
