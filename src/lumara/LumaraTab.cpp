#include "lumara/LumaraTab.h"

#include "charts/ChartFonts.h"
#include "core/InputRulesFilter.h"
#include "core/MainDb.h"
#include "journal/JournalControls.h"
#include "journal/JournalWindow.h"
#include "lumara/LumaraDay.h"
#include "lumara/LumaraPrint.h"
#include "lumara/frmLumaraScore.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"
#include "units/NumberText.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <limits>

namespace lumara {

using journal::named;
namespace {

// Leaving a minutes box with no number in it puts "0" back.
class MinutesBoxRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            auto* box = static_cast<QLineEdit*>(watched);
            const QString kept = minutesText(box->text());
            if (kept != box->text())
                box->setText(kept);
        }
        return QObject::eventFilter(watched, event);
    }
};

QLabel* panel(journal::JournalWindow& frm, int index, const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QStringLiteral("pnlLumara_%1").arg(index));
    label->setWordWrap(true);
    frm.pnlLumara[std::size_t(index)] = label;
    return label;
}

QLineEdit* minutesBox(const char* name, QWidget* parent)
{
    auto* box = named(new QLineEdit(parent), name);
    box->setMaximumWidth(80);
    core::installInputRules(box, core::InputRule::SelectAll | core::InputRule::EnterToTab
                                     | core::InputRule::KeypadDecimal);
    auto* rule = new MinutesBoxRule(box);
    rule->setObjectName(QStringLiteral("minutesRule"));
    box->installEventFilter(rule);
    return box;
}

QGroupBox* frame(journal::JournalWindow& frm, int index, const QString& caption, QWidget* parent)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QStringLiteral("fraLumara_%1").arg(index));
    frm.fraLumara[std::size_t(index)] = box;
    return box;
}

// One row of the checklist: label, box, unit, note.
void checklistRow(QGridLayout* grid, int row, QLabel* label, QWidget* box, QLabel* unit, QLabel* note)
{
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    if (unit)
        grid->addWidget(unit, row, 2);
    grid->addWidget(note, row, 3);
}

QGroupBox* createChecklist(journal::JournalWindow& frm, QWidget* parent)
{
    QGroupBox* box = frame(frm, 0, QStringLiteral("Lumara Program Checklist: "), parent);
    auto* grid = new QGridLayout(box);
    frm.txtLumaraLight = minutesBox("txtLumaraLight", box);
    frm.txtLumaraExercise = minutesBox("txtLumaraExercise", box);
    frm.chkLumaraSupplements = named(new QCheckBox(QStringLiteral(" Check this box if you have taken the"), box),
                                     "chkLumaraSupplements");
    checklistRow(grid, 0, panel(frm, 0, QStringLiteral("Light:"), box), frm.txtLumaraLight,
                 panel(frm, 1, QStringLiteral("min."), box),
                 panel(frm, 2, QStringLiteral("Minutes spent outdoors (daylight) or using a lighting device."), box));
    checklistRow(grid, 1, panel(frm, 3, QStringLiteral("Exercise:"), box), frm.txtLumaraExercise,
                 panel(frm, 4, QStringLiteral("min."), box),
                 panel(frm, 5, QStringLiteral("Minutes spent getting brisk exercise, indoors or outdoors."), box));
    grid->addWidget(panel(frm, 6, QStringLiteral("Supplements:"), box), 2, 0);
    grid->addWidget(frm.chkLumaraSupplements, 2, 1, 1, 3);
    grid->addWidget(panel(frm, 7, QStringLiteral("LUMARA supplements today."), box), 3, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    return box;
}

QPlainTextEdit* questionBox(journal::JournalWindow& frm, int n, QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("txtLumaraQuestion%1").arg(n));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    // An answer of a few lines shows whole.
    box->setMinimumHeight(box->fontMetrics().lineSpacing() * 3 + 2 * box->frameWidth() + 8);
    frm.txtLumaraQuestion[std::size_t(n)] = box;
    return box;
}

// A frame of two questions, each prompt above its answer box.
QGroupBox* createQuestions(journal::JournalWindow& frm, int frameIndex, const QString& caption, int first,
                           const std::array<int, 2>& panels, const std::array<const char*, 2>& prompts,
                           QWidget* parent)
{
    QGroupBox* box = frame(frm, frameIndex, caption, parent);
    auto* layout = new QVBoxLayout(box);
    for (int k = 0; k < 2; ++k) {
        layout->addWidget(panel(frm, panels[std::size_t(k)], QLatin1String(prompts[std::size_t(k)]), box));
        layout->addWidget(questionBox(frm, first + k, box));
    }
    return box;
}

QGroupBox* createInventory(journal::JournalWindow& frm, QWidget* parent)
{
    QGroupBox* box = frame(frm, 2, QStringLiteral("Dolora Inventory: "), parent);
    auto* layout = new QGridLayout(box);
    frm.cmdLumaraScore = named(new QPushButton(QStringLiteral("Take the Inventory"), box), "cmdLumaraScore");
    frm.cmdLumaraScore->setToolTip(QStringLiteral("Click here to enter your Dolora Inventory"));
    frm.pnlLumaraScore = named(new QLabel(QStringLiteral("0 "), box), "pnlLumaraScore");
    frm.pnlLumaraScore->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frm.pnlLumaraScore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    frm.pnlLumaraScore->setMinimumWidth(60);
    layout->addWidget(panel(frm, 12,
                            QStringLiteral("Click this button to enter your Dolora Inventory and determine today's "
                                           "total score.  The higher your total score, the greater your sense of "
                                           "well-being."),
                            box),
                      0, 0, 1, 3);
    layout->addWidget(frm.cmdLumaraScore, 1, 0, 1, 3);
    layout->addWidget(panel(frm, 13, QStringLiteral("Total Score:"), box), 2, 0);
    layout->addWidget(frm.pnlLumaraScore, 2, 1);
    layout->addWidget(panel(frm, 14, QStringLiteral("(out of 50)"), box), 2, 2);
    return box;
}

void connectTab(journal::JournalWindow& frm)
{
    QObject::connect(frm.cmdLumaraScore, &QPushButton::clicked, frm.pnlLumaraJournal,
                     [&frm] { cmdLumaraScore_Click(frm); });
    QObject::connect(frm.cmdPrintLumara, &QPushButton::clicked, frm.pnlLumaraJournal,
                     [&frm] { PrintLumaraJournal(frm); });
}

} // namespace

void ruleMinutesBeforeBinding(QLineEdit* box)
{
    // The filter installed last sees an event first.
    if (QObject* rule = box ? box->findChild<QObject*>(QStringLiteral("minutesRule"), Qt::FindDirectChildrenOnly) : nullptr) {
        box->removeEventFilter(rule);
        box->installEventFilter(rule);
    }
}

QString minutesText(const QString& text)
{
    const std::optional<double> number = units::parseNumber(text.trimmed());
    // The fields hold 16-bit whole numbers.
    if (!number || *number < std::numeric_limits<qint16>::min() || *number > std::numeric_limits<qint16>::max())
        return QStringLiteral("0");
    return text;
}

void createLumaraTab(journal::JournalWindow& frm, QWidget* page)
{
    frm.datLumaraJournal = named(new platform::DataSource(core::MainDB(), page), "datLumaraJournal");
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // The checklist, notes and questions take the height their wrapped texts need; a page shorter
    // than that scrolls instead of cutting them.
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("sclLumaraJournal"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Tab scrolls each of its controls into sight, captions beside them: the pane is no stop itself.
    scroll->setFocusPolicy(Qt::NoFocus);
    pageLayout->addWidget(scroll);
    frm.pnlLumaraJournal = named(new QWidget, "pnlLumaraJournal");
    scroll->setWidget(frm.pnlLumaraJournal);
    QWidget* contents = frm.pnlLumaraJournal;
    contents->setFont(charts::designFont(QStringLiteral("MS Sans Serif"), 8.25));

    auto* grid = new QGridLayout(contents);
    grid->addWidget(createChecklist(frm, contents), 0, 0);
    // Print stands under the inventory rather than beside it, so the page needs no sideways scrolling.
    auto* inventoryColumn = new QVBoxLayout;
    inventoryColumn->addWidget(createInventory(frm, contents), 1);
    frm.cmdPrintLumara = named(new QPushButton(QStringLiteral("Print"), contents), "cmdPrintLumara");
    frm.cmdPrintLumara->setToolTip(QStringLiteral("Click here to print the current LUMARA journal information."));
    inventoryColumn->addWidget(frm.cmdPrintLumara, 0, Qt::AlignRight);
    grid->addLayout(inventoryColumn, 0, 1);
    grid->addWidget(createQuestions(frm, 1, QStringLiteral("Planning for Success: "), 1, {10, 11},
                                    {"Did you have any problems accomplishing these three activities today?  If so, "
                                     "briefly describe them.",
                                     "What do you plan to do tomorrow to remove or minimize these obstacles?"},
                                    contents),
                    1, 0);
    grid->addWidget(createQuestions(frm, 3, QStringLiteral("Daily Ups and Downs: "), 3, {17, 18},
                                    {"What positive experiences did you have today?",
                                     "What was stressful or challenging?"},
                                    contents),
                    1, 1);
    grid->setRowStretch(1, 1);
    connectTab(frm);
}

void cmdLumaraScore_Click(journal::JournalWindow& frm)
{
    QWidget* owner = frm.form() ? frm.form()->window() : nullptr;
    frmLumaraScore questionnaire(frm.dateBoxDay(), owner);
    platform::Modal::showModal(questionnaire, owner);
    // The tab's row is read again, so that what it holds (and prints) has the answers just stored.
    if (frm.datLumaraJournal)
        frm.datLumaraJournal->refresh();
    CalcLumaraScore(frm);
}

} // namespace lumara
