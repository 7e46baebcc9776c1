/*
 * Exports one person's weights and notes as tab-separated text. ExportData asks for consent and a
 * file name, then writeExport checks the file, gathers the rows and writes them, and the result
 * decides which message follows. The rows pass through the table temp_export in the main database:
 * it is emptied, filled by two inserts, one for days with a weight and one for days with only a
 * note, and read back in date order. Nothing in the database or the file is touched before a file
 * name is chosen.
 */
#include "exchange/ExportData.h"

#include "core/DesktopHelpers.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/SaveError.h"
#include "platform/Database.h"
#include "platform/FileOps.h"
#include "exchange/WaitCursor.h"
#include "platform/FileModes.h"
#include "platform/Modal.h"
#include "platform/OutsidePrograms.h"
#include "platform/Paths.h"
#include "units/DateText.h"
#include "units/NumberText.h"

#include <QApplication>
#include <QVariant>

namespace exchange {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::Modal;

const QString Title = QStringLiteral("Export Data");

// The profile id enters the statements as a bound value, not as SQL text.
const char* const InsertWeightDays =
    "INSERT INTO temp_export (ThisDate, ThisWeight, ThisLoss, Notes) "
    "SELECT weight_loss.ThisDate, weight_loss.ThisWeight, weight_loss.ThisLoss, notes.Notes "
    "FROM weight_loss LEFT JOIN notes ON (weight_loss.ThisDate = notes.ThisDate) "
    "AND (weight_loss.PersonID = notes.PersonID) "
    "WHERE weight_loss.PersonID = ?;";

// Adds the days InsertWeightDays cannot reach. The join leaves the weight_loss columns NULL where
// no weight matches, and the WHERE keeps just those rows: a day with a note and no weight enters
// with weight 0 and loss 0, while a day with both is left out here because the first insert
// already brought it with its note.
const char* const InsertNoteDays =
    "INSERT INTO temp_export (ThisDate, Notes, ThisWeight, ThisLoss) "
    "SELECT DISTINCT notes.ThisDate, notes.Notes, 0 AS ThisWeight, 0 AS ThisLoss "
    "FROM notes LEFT JOIN weight_loss ON (notes.PersonID = weight_loss.PersonID) "
    "AND (notes.ThisDate = weight_loss.ThisDate) "
    "WHERE weight_loss.ThisDate IS NULL AND weight_loss.PersonID IS NULL AND notes.PersonID = ?;";

// The column order is what rowOf reads by position, so the two must change together. The sort
// merges the rows of both inserts into one run of dates.
const char* const SelectExport =
    "SELECT ThisDate, ThisWeight, ThisLoss, Notes FROM temp_export ORDER BY ThisDate;";

// A file that lacks the work table gets it empty, with the columns of the tables it copies.
bool emptyWorkTable(platform::Database& db)
{
    // A failed DELETE is taken to mean that the table is missing. If it failed for another reason
    // while the table exists, the CREATE fails as well and the export stops.
    if (db.execute(QStringLiteral("DELETE FROM temp_export;")))
        return true;
    return db.execute(QStringLiteral("CREATE TABLE temp_export (ThisDate DATE, ThisWeight REAL, ThisLoss REAL, "
                                     "Notes TEXT COLLATE NOCASE);"));
}

QDate dateOf(const QVariant& value)
{
    // A date may arrive as a date value or as text, and only the text needs parsing.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    return units::fromIsoDate(value.toString());
}

ExportRow rowOf(const QVariantList& values)
{
    ExportRow row;
    row.ThisDate = dateOf(values.value(0));
    row.ThisWeight = values.value(1).toDouble();
    row.ThisLoss = values.value(2).toDouble();
    // A weighed day without a note has NULL here from the left join, which becomes an empty text.
    row.Notes = values.value(3).toString();
    return row;
}


// Header and rows both go through here, so they share the separator and line ending: the fields A
// and B give A, a tab, B, then CR LF.
QByteArray lineOf(const QStringList& fields) { return (fields.join(QLatin1Char('\t')) + QStringLiteral("\r\n")).toUtf8(); }

bool confirmExport()
{
    platform::MessageBoxRequest box;
    box.text = QStringLiteral("This action will export your current weight loss data to a file that can be imported "
                              "into other programs, such as a spreadsheet or word processor.  Would you like to "
                              "continue?");
    box.title = Title;
    box.buttons = Buttons::YesNo;
    box.icon = Icon::Question;
    box.onHelp = [] { core::ShowHelp(nullptr, false, 24); };
    return Modal::messageBox(box) == Answer::Yes;
}

QString chooseExportFile()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Export Weight Loss Data");
    request.fileName = platform::Paths::dataFile(QString::fromLatin1(ExportFileName));
    request.filter = QStringLiteral("Text Files (*.txt);;All Files (*)");
    return Modal::saveFileName(request);
}

void reportError(const QString& description)
{
    Modal::messageBox(QStringLiteral("An error occurred while exporting data.  ") + description, Buttons::Ok,
                      Icon::Critical, QStringLiteral("Export Data Error"));
    core::LogError(QStringLiteral("basMain"), QStringLiteral("ExportData"), description);
}

void offerToOpen(const QString& fileName)
{
    if (Modal::messageBox(QStringLiteral("Data exported successfully.  Would you like to view this file using "
                                         "a text editor now?"),
                          Buttons::YesNo, Icon::Question, Title)
        != Answer::Yes)
        return;
    const platform::LaunchResult started = platform::OutsidePrograms::openInTextEditor(fileName);
    if (!started.ok())
        reportError(started.message);
}

// Writes the file; false with the reason when it cannot be written.
bool writeExport(const QString& fileName, std::optional<QList<ExportRow>>& rows, QString* error)
{
    // A file that may not be written is refused before the rows are read, so that it costs no query;
    // the rows then go in by one write, so that a full disk leaves the file as it was.
    const platform::UserFileMode userMode(fileName);
    if (!platform::FileOps::mayWrite(fileName, error))
        return false;
    // rows stays empty if the file was refused above or the query failed; the caller may look into
    // it only after a true result.
    rows = collectExportRows(core::MainDB(), core::mainState().CurrentPersonID, error);
    if (!rows)
        return false;
    return platform::FileOps::writeFile(fileName, exportFileContent(*rows), false, error);
}

} // namespace

std::optional<QList<ExportRow>> collectExportRows(platform::Database& db, const QString& personId, QString* error)
{
    // Text that is not a number converts to 0, so the statements would then look for PersonID 0.
    const platform::SqlParams person{personId.trimmed().toLongLong()};
    std::optional<platform::QueryResult> result;
    // Each step runs only if the one before succeeded, so after a failure lastError() below still
    // belongs to the statement that failed.
    if (emptyWorkTable(db) && db.execute(QString::fromLatin1(InsertWeightDays), person)
        && db.execute(QString::fromLatin1(InsertNoteDays), person))
        result = db.query(QString::fromLatin1(SelectExport));
    if (!result) {
        if (error)
            *error = core::dataFileProblem(db.lastError());
        return std::nullopt;
    }
    QList<ExportRow> rows;
    for (const QVariantList& values : result->rows)
        rows << rowOf(values);
    return rows;
}

QByteArray exportFileContent(const QList<ExportRow>& rows)
{
    // No rows give no bytes, not even the header line. writeExport still writes that empty
    // content, and ExportData then tells the user that nothing was found.
    if (rows.isEmpty())
        return {};
    QByteArray content = lineOf({QStringLiteral("Date"), QStringLiteral("Weight"), QStringLiteral("Loss"),
                                 QStringLiteral("Notes")});
    for (const ExportRow& row : rows)
        content += lineOf({units::shortDate(row.ThisDate), units::formatGeneral(row.ThisWeight), units::formatGeneral(row.ThisLoss), row.Notes});
    return content;
}

void ExportData()
{
    if (!confirmExport())
        return;
    const QString fileName = chooseExportFile();
    if (fileName.isEmpty())
        return;
    std::optional<QList<ExportRow>> rows;
    QString error;
    bool written = false;
    {
        // The inner block ends the wait cursor's life before any of the message boxes below opens.
        WaitCursor wait;
        written = writeExport(fileName, rows, &error);
    }
    // This test must come first: rows is certain to hold a list only when written is true, and the
    // next branch dereferences it.
    if (!written)
        reportError(error);
    else if (rows->isEmpty())
        Modal::messageBox(QStringLiteral("The program could not find any data to export for the current user."),
                          Buttons::Ok, Icon::Information, Title);
    else
        offerToOpen(fileName);
}

} // namespace exchange
