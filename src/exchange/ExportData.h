#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace platform {
class Database;
}

namespace exchange {

// One exported day: a weight day with its note, or a note day with weight and loss 0.
struct ExportRow {
    QDate ThisDate;
    double ThisWeight = 0;
    double ThisLoss = 0;
    QString Notes;
};

inline constexpr char ExportFileName[] = "tlg_export.txt";

// Fills temp_export with the profile's days (creating the table when the file lacks it) and
// reads them back in date order. nullopt, with the database's message in error, on failure.
std::optional<QList<ExportRow>> collectExportRows(platform::Database& db, const QString& personId, QString* error);

// The file's content: the header line and one line per day, fields split by TAB, lines ended by
// CR LF; empty when there are no rows.
QByteArray exportFileContent(const QList<ExportRow>& rows);

// The menu command: asks, lets the user choose the file, writes the current profile's weights,
// losses and notes into it and offers to open it in the text editor.
void ExportData();

} // namespace exchange
