#include "journal/NotesPrint.h"

#include "core/Logs.h"
#include "core/PrintHelpers.h"
#include "journal/JournalPrint.h"
#include "journal/JournalWindow.h"
#include "journal/frmPrintGrids.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/GridEvents.h"
#include "platform/Modal.h"
#include "platform/Printer.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace journal {
namespace {

using platform::Printer;

// Twips from the printable area's top left corner.
constexpr double LeftEdge = 1440;
constexpr double HeadingTop = 720;
constexpr double PageEnd = 14400;

const QString LineBreaks = QStringLiteral("\r\n\r\n");

void useFont(Printer& printer, double size, bool bold)
{
    printer.setFontSize(size);
    printer.setFontBold(bold);
}

void printHeading(Printer& printer, const QString& heading)
{
    printer.setCurrentY(HeadingTop);
    useFont(printer, 12, true);
    core::PrintWrappedLines(heading, LeftEdge, printer.pageWidth() - 2 * LeftEdge);
    printer.print(QStringLiteral("\r\n")); // a blank line under it
    useFont(printer, 10, false);
}

bool askToPrint()
{
    return platform::Modal::messageBox(QStringLiteral("This will print the currently displayed notes to your default "
                                                      "printer.  Continue?"),
                                       platform::Buttons::OkCancel, platform::Icon::Question,
                                       QStringLiteral("Print Notes?"))
           == platform::Answer::Ok;
}

// A printer that fails is said plainly; nothing else of the journal changes.
void reportFailure(const QString& problem)
{
    core::LogError(QStringLiteral("frmDiary"), QStringLiteral("cmdPrintNote_Click"), problem);
    platform::Modal::messageBox(QStringLiteral("The notes could not be printed.") + LineBreaks + problem,
                                platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Print Notes"));
}

// The box ends its lines with a line feed; the wrapping begins a line at each carriage return.
QString printedText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void printDaysNote(JournalWindow& frm)
{
    Printer& printer = Printer::standard();
    printer.setFontName(QStringLiteral("MS Sans Serif"));
    printer.setFontSize(10);
    printer.setOrientation(Printer::Orientation::Portrait);
    printer.setCurrentY(LeftEdge);
    printer.setCurrentX(LeftEdge);
    const QString note = printedText(frm.txtNotes ? frm.txtNotes->toPlainText() : QString());
    const QStringList lines = core::WrapTextToPrinter(note, printer.pageWidth() - 2 * LeftEdge);
    const QString name = shownPersonName();
    const QString date = frm.txtDate ? frm.txtDate->text() : QString();
    printHeading(printer, dailyNotesHeading(name, date, false));
    for (int i = 0; i < lines.size(); ++i) {
        printer.setCurrentX(LeftEdge);
        printer.print(lines[i]);
        // A page that is full goes on on the next, unless the note has ended.
        if (printer.currentY() >= PageEnd && i + 1 < lines.size()) {
            printer.newPage();
            printHeading(printer, dailyNotesHeading(name, date, true));
        }
    }
    if (!printer.endDoc())
        reportFailure(printer.errorText());
}

} // namespace

QString dailyNotesHeading(const QString& personName, const QString& dateText, bool continued)
{
    return personName + QStringLiteral(": Daily Notes For ") + dateText
           + (continued ? QStringLiteral(" (Continued)") : QString());
}

void grdNotes_PrintInitialize(JournalWindow& frm, platform::GridPrintInfo& info)
{
    info.portrait = true;
    info.wrapCells = true;
    if (frm.grdNotes)
        setJournalPage(*frm.grdNotes, info, shownPersonName() + QStringLiteral(": Notes for All Dates"));
}

void cmdPrintNote_Click(JournalWindow& frm)
{
    if (frm.optViewAll && frm.optViewAll->isChecked()) {
        if (!frm.datNotes || frm.datNotes->recordset().recordCount() == 0) {
            showNoDataToPrint(frm);
            return;
        }
        if (frm.grdNotes && !frm.grdNotes->printData())
            reportFailure(Printer::standard().errorText());
        return;
    }
    if (askToPrint())
        printDaysNote(frm);
}

} // namespace journal
