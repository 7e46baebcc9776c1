#include "shell/CurrentExports.h"

#include "core/Logs.h"
#include "core/MainState.h"
#include "core/Meter.h"
#include "core/Options.h"
#include "core/WaitCursor.h"
#include "journal/JournalWindow.h"
#include "journal/MealGrids.h"
#include "journal/NutrientCatalogue.h"
#include "journal/NutrientModel.h"
#include "platform/DataGrid.h"
#include "platform/FileModes.h"
#include "platform/FileOps.h"
#include "platform/GridExport.h"
#include "platform/Modal.h"
#include "platform/OutsidePrograms.h"
#include "platform/Paths.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"

#include <QLineEdit>

namespace shell {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::Modal;

struct ExportTexts {
    const char* kindWord; // "Meals", "Exercise"
    const char* fileName;
};

ExportTexts textsOf(CurrentExport kind)
{
    return kind == CurrentExport::Meals ? ExportTexts{"Meals", "meals_export.txt"}
                                        : ExportTexts{"Exercise", "exercises_export.txt"};
}

QString titleOf(CurrentExport kind) { return QStringLiteral("Export %1 Data").arg(QLatin1String(textsOf(kind).kindWord)); }

bool confirmExport(CurrentExport kind)
{
    const QString question = QStringLiteral("This action will export your currently displayed %1 data to a file that "
                                            "can be imported into other programs, such as a spreadsheet or word "
                                            "processor.  Would you like to continue?")
                                 .arg(QLatin1String(textsOf(kind).kindWord));
    return Modal::messageBox(question, Buttons::YesNo, Icon::Question, titleOf(kind)) == Answer::Yes;
}

QString chooseFile(CurrentExport kind)
{
    platform::FileRequest request;
    request.title = titleOf(kind);
    request.fileName = platform::Paths::dataFile(QLatin1String(textsOf(kind).fileName));
    request.filter = QStringLiteral("Text Files (*.txt);;All Files (*)");
    return Modal::saveFileName(request);
}

// The journal or the planner that is the working window, whose rows are exported.
journal::JournalWindow* sourceWindow()
{
    const QString& name = core::mainState().CurrentFormName;
    if (name != QLatin1String(JournalName) && name != QLatin1String(PlannerName))
        return nullptr;
    return dynamic_cast<journal::JournalWindow*>(shellState().CurrentForm.data());
}

bool showsAllDates(const journal::JournalWindow& frm)
{
    const int view = frm.isPlanner() ? core::options().LastPlannerView : core::options().LastDiaryView;
    return view == 1;
}

void bindExportColumns(platform::DataGrid& grid)
{
    const journal::NutrientModel& model = journal::nutrientModel();
    for (int slot = 1; slot <= journal::SelectedNutrientSlots; ++slot) {
        const journal::MealColumn column = exportMealColumn(model, slot);
        platform::GridColumn& target = grid.column(QStringLiteral("Nut%1").arg(slot));
        target.setDataField(column.DataField);
        target.setCaption(column.Caption);
    }
    grid.refreshView();
}

// A file that cannot be written is said plainly, never announced as exported.
void reportFailure(CurrentExport kind, const QString& problem)
{
    core::LogError(QStringLiteral("frmMDI"),
                   kind == CurrentExport::Meals ? QStringLiteral("mnuFileExportMeals_Click")
                                                : QStringLiteral("mnuFileExportExercises_Click"),
                   problem);
    Modal::messageBox(QStringLiteral("The data could not be exported.\r\n\r\n") + problem, Buttons::Ok, Icon::Critical,
                      titleOf(kind));
}

QByteArray titleLineOf(CurrentExport kind, const journal::JournalWindow& frm)
{
    const QString date = frm.txtDate ? frm.txtDate->text() : QString();
    return (exportTitleLine(kind, showsAllDates(frm), date) + QStringLiteral("\r\n")).toUtf8();
}

bool writeExport(CurrentExport kind, journal::JournalWindow& frm, const QString& path, QString* error)
{
    const core::WaitCursor wait;
    // A file that may not be written is refused before the rows are gone through.
    if (!platform::FileOps::mayWrite(path, error))
        return false;
    platform::DataGrid* grid = kind == CurrentExport::Meals ? frm.grdMeals : frm.grdActivities;
    if (!grid) {
        *error = QStringLiteral("The window shows no list to export.");
        return false;
    }
    if (kind == CurrentExport::Meals)
        bindExportColumns(*grid);
    // Every row of all dates can take a while: the progress window shows once it does.
    core::DelayedMeter meter(titleOf(kind), QStringLiteral("Exporting Data...Please Wait"));
    const QByteArray text =
        titleLineOf(kind, frm) + platform::GridExport(*grid).text([&meter](int done, int rows) { meter.update(done, rows); });
    if (kind == CurrentExport::Meals)
        journal::SetMealFields(frm);
    // The title line and the rows go in by one write, so that a full disk leaves the file as it was.
    const platform::UserFileMode userMode(path);
    QString reason;
    const bool written = platform::FileOps::writeFile(path, text, false, &reason);
    if (!written)
        *error = QStringLiteral("The rows could not be written to \"%1\" (%2).").arg(path, reason);
    return written;
}

void offerToOpen(CurrentExport kind, const QString& path)
{
    const QString question = QStringLiteral("%1 data exported successfully.  Would you like to view this file using "
                                            "a text editor now?")
                                 .arg(QLatin1String(textsOf(kind).kindWord));
    if (Modal::messageBox(question, Buttons::YesNo, Icon::Question, QStringLiteral("Export Data")) != Answer::Yes)
        return;
    const platform::LaunchResult started = platform::OutsidePrograms::openInTextEditor(path);
    if (!started.ok())
        Modal::messageBox(started.message, Buttons::Ok, Icon::Exclamation);
}

} // namespace

QString exportTitleLine(CurrentExport kind, bool allDates, const QString& dateText)
{
    const QString what = kind == CurrentExport::Meals ? QStringLiteral("Meals") : QStringLiteral("Exercise");
    const QString when = allDates ? QStringLiteral("All Dates") : dateText;
    return QStringLiteral("*** %1 Data for %2   (file format = tab delimited) ***").arg(what, when);
}

journal::MealColumn exportMealColumn(const journal::NutrientModel& model, int slot)
{
    const journal::SelectedNutrient& selected = model.SelectedNutrients.at(std::size_t(slot));
    const int id = selected.NutrientID;
    if (id < 1 || id > journal::NutrientCount)
        return {};
    const journal::NutrientDef& nutrient = model.NutrientInfo[std::size_t(id)];
    return {nutrient.NutFieldName, selected.NutDescription + QStringLiteral(" (") + nutrient.NutUoMShort + QLatin1Char(')')};
}

void ExportCurrentRows(CurrentExport kind)
{
    journal::JournalWindow* frm = sourceWindow();
    if (!frm || !confirmExport(kind))
        return;
    const QString path = chooseFile(kind);
    if (path.isEmpty())
        return;
    QString problem;
    if (!writeExport(kind, *frm, path, &problem)) {
        reportFailure(kind, problem);
        return;
    }
    offerToOpen(kind, path);
}

} // namespace shell
