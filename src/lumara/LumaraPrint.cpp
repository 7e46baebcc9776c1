#include "lumara/LumaraPrint.h"

#include "calendar/frmMain1.h"
#include "core/PrintHelpers.h"
#include "journal/JournalWindow.h"
#include "lumara/frmLumaraScore.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"
#include "platform/Printer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>

namespace lumara {
namespace {

constexpr double Margin = 1440;
constexpr double HeadingTop = 720;
constexpr double PageFoot = 14400;
constexpr double InventoryFoot = 10500;
const QString CrLf = QStringLiteral("\r\n");
const QString Tab = QStringLiteral("\t");

// One run of the print: the page, the journal window it reads, and the wrap width.
class ChecklistPage {
public:
    explicit ChecklistPage(journal::JournalWindow& frm) : m_frm(frm), m_printer(platform::Printer::standard()) {}

    void print();

private:
    void setUpPage();
    void heading();
    void breakAt(double foot);
    void line(const QString& text);
    void title(const QString& text, bool keepBold);
    void wrapped(const QString& text, bool checkEachLine);
    void checklist();
    void questions();
    void inventory();
    void setBold(bool on) { m_printer.setFontBold(on); }

    QString questionText(int element) const;
    QString answerText(int n) const;

    journal::JournalWindow& m_frm;
    platform::Printer& m_printer;
    double m_wrapWidth = 0;
    std::unique_ptr<frmLumaraScore> m_questionnaire;
};

void ChecklistPage::print()
{
    setUpPage();
    if (m_frm.datLumaraJournal)
        m_frm.datLumaraJournal->updateRecord();
    heading();
    checklist();
    questions();
    inventory();
    m_questionnaire.reset();
    m_printer.endDoc();
}

void ChecklistPage::setUpPage()
{
    m_printer.setFontName(QStringLiteral("MS Sans Serif"));
    m_printer.setFontSize(10);
    m_printer.setOrientation(platform::Printer::Orientation::Portrait);
    m_wrapWidth = m_printer.pageWidth() - 2 * Margin;
}

void ChecklistPage::heading()
{
    m_printer.setCurrentY(HeadingTop);
    m_printer.setFontSize(12);
    setBold(true);
    calendar::frmMain1* summary = calendar::frmMain1::current();
    const QString name = summary ? summary->txtPersonName->text() : QString();
    const QString date = m_frm.txtDate ? m_frm.txtDate->text() : QString();
    core::PrintWrappedLines(name + QStringLiteral(": LUMARA Journal For ") + date, Margin, m_wrapWidth);
    m_printer.print(CrLf); // a blank line under it
    m_printer.setFontSize(10);
    setBold(false);
}

void ChecklistPage::breakAt(double foot)
{
    if (m_printer.currentY() < foot)
        return;
    m_printer.newPage();
    heading();
}

void ChecklistPage::line(const QString& text)
{
    m_printer.setCurrentX(Margin);
    m_printer.print(text);
}

// A section title, bold and underlined; bold stays on only when asked.
void ChecklistPage::title(const QString& text, bool keepBold)
{
    setBold(true);
    m_printer.setFontUnderline(true);
    line(text);
    m_printer.setFontSize(10);
    m_printer.setFontUnderline(false);
    setBold(keepBold);
}

void ChecklistPage::wrapped(const QString& text, bool checkEachLine)
{
    for (const QString& part : core::WrapTextToPrinter(text, m_wrapWidth)) {
        line(part);
        if (checkEachLine)
            breakAt(PageFoot);
    }
}

QString ChecklistPage::questionText(int element) const
{
    const QLabel* panel = m_frm.pnlLumara[std::size_t(element)];
    return panel ? panel->text() : QString();
}

QString ChecklistPage::answerText(int n) const
{
    const QPlainTextEdit* box = m_frm.txtLumaraQuestion[std::size_t(n)];
    // A multi-line box ends its lines with LF; the printed page's lines end with CR.
    return box ? box->toPlainText().replace(QLatin1Char('\n'), CrLf) : QString();
}

void ChecklistPage::checklist()
{
    title(QStringLiteral("LUMARA Program Checklist") + CrLf, false);
    const QString light = m_frm.txtLumaraLight ? m_frm.txtLumaraLight->text() : QString();
    const QString exercise = m_frm.txtLumaraExercise ? m_frm.txtLumaraExercise->text() : QString();
    const bool supplements = m_frm.chkLumaraSupplements && m_frm.chkLumaraSupplements->isChecked();
    line(QStringLiteral("Light: ") + Tab + Tab + light + QStringLiteral(" min."));
    line(QStringLiteral("Exercise: ") + Tab + exercise + QStringLiteral(" min."));
    line(QStringLiteral("Supplements: ") + Tab + (supplements ? QStringLiteral("Yes") : QStringLiteral("No")));
    line(CrLf);
}

void ChecklistPage::questions()
{
    title(QStringLiteral("Planning For Success"), true);
    // The first question never breaks the page: the break follows its answer's first line.
    wrapped(questionText(10), false);
    setBold(false);
    wrapped(answerText(1), true);
    setBold(true);
    wrapped(questionText(11), false);
    breakAt(PageFoot);
    setBold(false);
    wrapped(answerText(2), true);
    line(CrLf);

    title(QStringLiteral("Daily Ups and Downs") + CrLf, false);
    breakAt(PageFoot);
    setBold(true);
    line(questionText(17));
    breakAt(PageFoot);
    setBold(false);
    wrapped(answerText(3), true);
    setBold(true);
    line(CrLf);
    line(questionText(18));
    breakAt(PageFoot);
    setBold(false);
    wrapped(answerText(4), true);
}

void ChecklistPage::inventory()
{
    // The statements are the questionnaire's own, read from the window made without showing it.
    m_questionnaire = std::make_unique<frmLumaraScore>(m_frm.dateBoxDay());
    if (m_printer.currentY() >= InventoryFoot) {
        m_printer.newPage();
        heading();
    } else {
        line(CrLf);
    }
    title(QStringLiteral("Dolora Inventory") + CrLf, false);
    breakAt(PageFoot);
    line(QStringLiteral("[1] = Not True") + Tab + QStringLiteral("[5] = Very True") + CrLf);
    const platform::Recordset* day = m_frm.datLumaraJournal ? &m_frm.datLumaraJournal->recordset() : nullptr;
    // Without a current row the scores cannot be read, and the statements are left out.
    if (day && day->hasCurrent()) {
        for (int k = 1; k <= 10; ++k) {
            const QVariant score = day->field(QStringLiteral("Inventory%1").arg(k));
            const QString scoreText = score.isNull() ? QString() : score.toString();
            line(m_questionnaire->pnlQuestion[std::size_t(k)]->text() + QStringLiteral("  [") + scoreText
                 + QStringLiteral("]"));
            breakAt(PageFoot);
        }
    }
    line(CrLf);
    setBold(true);
    const QString total = m_frm.pnlLumaraScore ? m_frm.pnlLumaraScore->text().trimmed() : QString();
    line(QStringLiteral("Total Score: [") + total + QStringLiteral("]  (out of 50)"));
}

} // namespace

void PrintLumaraJournal(journal::JournalWindow& frm)
{
    const platform::Answer answer = platform::Modal::messageBox(
        QStringLiteral("This will print the currently displayed LUMARA information to your default printer.  "
                       "Continue?"),
        platform::Buttons::OkCancel, platform::Icon::Question, QStringLiteral("Print LUMARA Journal?"));
    if (answer != platform::Answer::Ok)
        return;
    ChecklistPage(frm).print();
}

} // namespace lumara
