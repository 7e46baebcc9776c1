#include "journal/RecordCommands.h"

#include "core/Logs.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/SaveError.h"
#include "core/UserSave.h"
#include "journal/DayTotals.h"
#include "journal/JournalColumns.h"
#include "journal/JournalViews.h"
#include "journal/JournalWindow.h"
#include "journal/JournalWiring.h"
#include "journal/RecordButtons.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

namespace journal {
namespace {

using platform::DataGrid;
using platform::DataSource;

void logFailure(const char* procedure, const QString& description)
{
    core::LogError(QStringLiteral("frmDiaryFunctions"), QLatin1String(procedure), description);
}

// New shows another row: what a box or a row of the window kept is stored first.
void addRec(JournalWindow& frm, const char* binding)
{
    if (storeTypedForCommand(frm))
        core::pendingHooks().AddRec(frm.form(), QLatin1String(binding));
}

// The grid deletes its selected rows, or its current row when none is selected; its own question
// comes first when the window asks for it (ConfirmDeletes).
void deleteSelectedRows(DataGrid& grid)
{
    if (grid.selBookmarks().count() == 0 && grid.bookmark() != 0)
        grid.selBookmarks().add(grid.bookmark());
    grid.deleteSelected();
}

// Meals or exercises: the rows go, the binding reads its rows again, the day's totals follow. The
// user stays where they were: on the row after the last one gone, as far down the view.
void deleteJournalRows(JournalWindow& frm, DataGrid* grid, DataSource* source, int kind, const char* procedure)
{
    if (!grid || !source) {
        logFailure(procedure, QStringLiteral("Object required"));
        return;
    }
    deleteSelectedRows(*grid);
    const platform::GridPlace place = grid->place();
    if (!source->refresh()) {
        logFailure(procedure, source->lastError().text());
        return;
    }
    grid->returnTo(place);
    grid->refreshView();
    UpdateDiaryTotals(kind, frm);
}

struct DayRecord {
    DataSource* source;
    DataGrid* grid;
    QList<QWidget*> boxes;
    QPushButton* newButton;
    QPushButton* deleteButton;
    QString title;
    QString question;
    const char* procedure;
};

bool confirmed(const DayRecord& record)
{
    if (!core::options().ConfirmDeletes)
        return true;
    const platform::Answer answer = platform::Modal::messageBox(record.question, platform::Buttons::YesNo,
                                                                platform::Icon::Question, record.title);
    return answer == platform::Answer::Yes;
}

// The day's note or set of measurements, shown in bound boxes, goes with whatever was typed into
// them. A deletion the data file refuses is told and the boxes show the file's row again.
bool deleteTheDaysRecord(const DayRecord& record)
{
    if (!confirmed(record))
        return true;
    record.source->cancelUpdate();
    core::UserSave save({QStringLiteral("frmDiaryFunctions"), QLatin1String(record.procedure)});
    if (!record.source->recordset().deleteRecord()) {
        const platform::DbError error = record.source->recordset().lastError();
        save.refuse(error, core::deleteFailureReason(error));
        return false;
    }
    record.source->refresh();
    for (QWidget* box : record.boxes)
        if (box)
            box->setEnabled(false);
    return true;
}

void deleteRecord(JournalWindow& frm, const DayRecord& record)
{
    if (!record.source) {
        logFailure(record.procedure, QStringLiteral("Object required"));
        return;
    }
    if (frm.isJournal() && isAllDatesView(frm)) {
        if (record.grid)
            deleteSelectedRows(*record.grid);
    } else if (!deleteTheDaysRecord(record)) {
        return;
    }
    setRecordButtons(record.newButton, record.deleteButton, record.source->recordset().recordCount(),
                     showsOneDay(frm));
}

DayRecord measurementRecord(JournalWindow& frm)
{
    QList<QWidget*> boxes;
    for (QLineEdit* box : frm.dayMeasurementBoxes())
        boxes.append(box);
    return {frm.datMeasurements, frm.grdMeasurements, boxes, frm.cmdNewMeasurement, frm.cmdDeleteMeasurement,
            QStringLiteral("Delete Measurements?"), QStringLiteral("Delete the measurements for this day?"),
            "cmdDeleteMeasurement_Click"};
}

DayRecord noteRecord(JournalWindow& frm)
{
    return {frm.datNotes,      frm.grdNotes,
            {frm.txtNotes},    frm.cmdNewNote,
            frm.cmdDeleteNote, QStringLiteral("Delete Notes?"),
            QStringLiteral("Delete the notes for this day?"), "cmdDeleteNote_Click"};
}

// After the add dialog: nothing added leaves New as it was; a record added allows no second one
// for a day shown alone.
void afterNewRecord(const JournalWindow& frm, DataSource* source, QPushButton* newButton, QPushButton* deleteButton)
{
    const int count = source ? source->recordset().recordCount() : 0;
    if (count == 0) {
        if (deleteButton)
            deleteButton->setEnabled(false);
        return;
    }
    setRecordButtons(newButton, deleteButton, count, showsOneDay(frm));
}

// The planned items' day: the current row's in the journal's all-dates view, else the date box's.
QDate plannedDay(const JournalWindow& frm, DataGrid* grid)
{
    if (frm.isJournal() && isAllDatesView(frm))
        return grid && grid->bookmark() != 0 ? grid->column(0).value().toDate() : QDate();
    return frm.dateBoxDay().value_or(QDate());
}

// A list editor, modal over the window; it goes once it has closed.
void showModal(QDialog* window, QWidget* owner)
{
    const std::unique_ptr<QDialog> editor(window);
    if (editor)
        platform::Modal::showModal(*editor, owner);
}

} // namespace

void NewMeal(JournalWindow& frm)
{
    addRec(frm, "datMeals");
    UpdateDiaryTotals(MealTotals, frm);
}

void NewActivity(JournalWindow& frm)
{
    addRec(frm, "datActivities");
    UpdateDiaryTotals(ExerciseTotals, frm);
}

void NewMeasurement(JournalWindow& frm)
{
    addRec(frm, "datMeasurements");
    afterNewRecord(frm, frm.datMeasurements, frm.cmdNewMeasurement, frm.cmdDeleteMeasurement);
}

void NewNote(JournalWindow& frm)
{
    addRec(frm, "datNotes");
    afterNewRecord(frm, frm.datNotes, frm.cmdNewNote, frm.cmdDeleteNote);
}

void cmdDeleteMeal_Click(JournalWindow& frm)
{
    deleteJournalRows(frm, frm.grdMeals, frm.datMeals, MealTotals, "cmdDeleteMeal_Click");
}

void cmdDeleteActivity_Click(JournalWindow& frm)
{
    deleteJournalRows(frm, frm.grdActivities, frm.datActivities, ExerciseTotals, "cmdDeleteActivity_Click");
}

void cmdDeleteMeasurement_Click(JournalWindow& frm) { deleteRecord(frm, measurementRecord(frm)); }

void cmdDeleteNote_Click(JournalWindow& frm) { deleteRecord(frm, noteRecord(frm)); }

void MealRowsDeleted(JournalWindow& frm) { UpdateDiaryTotals(MealTotals, frm); }

void ActivityRowsDeleted(JournalWindow& frm) { UpdateDiaryTotals(ExerciseTotals, frm); }

void MeasurementRowsDeleted(JournalWindow& frm) { UpdateDiaryTotals(MeasurementTotals, frm); }

void ShowFoodSetup(JournalWindow& frm) { showModal(core::pendingHooks().NewFoodsWindow(frm.form()), frm.form()); }

void ShowExerciseSetup(JournalWindow& frm)
{
    showModal(core::pendingHooks().NewExercisesWindow(frm.form()), frm.form());
}

void ShowPlannedMeals(JournalWindow& frm)
{
    core::pendingHooks().OpenPlannedMeals(frm.form(), plannedDay(frm, frm.grdMeals));
    UpdateDiaryTotals(MealTotals, frm);
}

void ShowPlannedActivities(JournalWindow& frm)
{
    core::pendingHooks().OpenPlannedActivities(frm.form(), plannedDay(frm, frm.grdActivities));
    UpdateDiaryTotals(ExerciseTotals, frm);
}

} // namespace journal
