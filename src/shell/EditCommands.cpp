#include "shell/EditCommands.h"

#include "calendar/DateLabel.h"
#include "calendar/WeightBox.h"
#include "calendar/frmData.h"
#include "core/LeaveEntry.h"
#include "core/Logs.h"
#include "platform/DataGrid.h"
#include "platform/Modal.h"
#include "shell/GridCommandState.h"
#include "shell/ShellState.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include <functional>
#include <optional>

namespace shell {
namespace {

const QString ModuleName = QStringLiteral("frmMDI");

void logFailure(const char* handler, const QString& description)
{
    core::LogError(ModuleName, QLatin1String(handler), description);
}

// Only a grid named as the program names its data grids works through its current cell.
platform::DataGrid* dataGridOf(QWidget* control)
{
    platform::DataGrid* grid = gridOf(control);
    return grid && grid->objectName().startsWith(QLatin1String("grd")) ? grid : nullptr;
}

std::optional<QString> selectedText(QWidget* control)
{
    if (auto* box = qobject_cast<QLineEdit*>(control))
        return box->selectedText();
    if (auto* box = qobject_cast<QPlainTextEdit*>(control))
        return box->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (auto* box = qobject_cast<QTextEdit*>(control))
        return box->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return std::nullopt;
}

// The selection replaced, or the text put in at the caret.
bool replaceSelectedText(QWidget* control, const QString& text)
{
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        box->insert(text);
        return true;
    }
    if (auto* box = qobject_cast<QPlainTextEdit*>(control)) {
        box->insertPlainText(text);
        return true;
    }
    if (auto* box = qobject_cast<QTextEdit*>(control)) {
        box->insertPlainText(text);
        return true;
    }
    return false;
}

bool undoTyping(QWidget* control)
{
    if (auto* box = qobject_cast<QLineEdit*>(control))
        box->undo();
    else if (auto* box = qobject_cast<QPlainTextEdit*>(control))
        box->undo();
    else if (auto* box = qobject_cast<QTextEdit*>(control))
        box->undo();
    else
        return false;
    return true;
}

QString noTarget() { return QStringLiteral("No control of the working window has the focus."); }
QString noText() { return QStringLiteral("The control that has the focus holds no text to edit."); }

// A text command on the target: a data grid through its current cell, any other control through
// its own text (false: it holds none). Without a target, or with no text, a log line.
void onTarget(const char* handler, const std::function<void(platform::DataGrid&)>& onGrid,
              const std::function<bool(QWidget*)>& onControl)
{
    QWidget* target = editTarget();
    if (!target)
        logFailure(handler, noTarget());
    else if (platform::DataGrid* grid = dataGridOf(target))
        onGrid(*grid);
    else if (!onControl(target))
        logFailure(handler, noText());
}

// Copy and Cut alike; Cut then empties the selection.
void copyText(const char* handler, bool cut)
{
    onTarget(handler, cut ? cutCellText : copyCellText, [cut](QWidget* target) {
        const std::optional<QString> selected = selectedText(target);
        if (!selected)
            return false;
        QGuiApplication::clipboard()->setText(*selected);
        if (cut && !selected->isEmpty())
            replaceSelectedText(target, QString());
        return true;
    });
}

calendar::frmData* calendarShown() { return qobject_cast<calendar::frmData*>(shellState().CurrentForm.data()); }

} // namespace

QWidget* editTarget()
{
    QWidget* working = shellState().CurrentForm;
    QWidget* focused = QApplication::focusWidget();
    if (!working || !focused || !working->isAncestorOf(focused))
        return nullptr;
    return focused;
}

platform::DataGrid* gridOf(QWidget* control)
{
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<platform::DataGrid*>(w))
            return grid;
    }
    return nullptr;
}

void mnuEditCopy_Click() { copyText("mnuEditCopy_Click", false); }

void mnuEditCut_Click() { copyText("mnuEditCut_Click", true); }

void mnuEditPaste_Click()
{
    onTarget("mnuEditPaste_Click", pasteCellText,
             [](QWidget* target) { return replaceSelectedText(target, QGuiApplication::clipboard()->text()); });
}

// A grid with no cell being edited has nothing to undo.
void mnuEditUndo_Click()
{
    onTarget("mnuEditUndo_Click", [](platform::DataGrid& grid) { undoCellText(grid); }, undoTyping);
}

void mnuEditUndoRow_Click()
{
    QWidget* target = editTarget();
    if (platform::DataGrid* grid = gridOf(target))
        undoRowEdits(*grid);
}

// The box is taken before the question: once it closes, the main window may not be active again
// yet, and no box has the focus then. A weight being typed is left first, as by any command.
void mnuEditDeleteWeight_Click()
{
    calendar::frmData* calendar = calendarShown();
    if (!calendar || !core::leaveFocusedEntry(calendar))
        return;
    const int index = calendar->weightBoxIndex(calendar->focusWidget());
    const QString day = calendar->txtCurrentDate ? calendar->txtCurrentDate->text() : QString();
    if (platform::Modal::messageBox(QStringLiteral("Delete weight recorded for ") + day + QStringLiteral("?"),
                                    platform::Buttons::YesNo, platform::Icon::Question, QStringLiteral("Delete Weight?"))
        != platform::Answer::Yes)
        return;
    // Only a weight box has a weight to take away; with a button focused the answer changes nothing.
    if (index == 0)
        return;
    calendar->txtData[std::size_t(index)]->setText(QString());
}

void mnuEditGotoPrevious_Click()
{
    if (calendar::frmData* calendar = calendarShown())
        calendar->cmdPrevMonth->click();
}

void mnuEditGotoNext_Click()
{
    if (calendar::frmData* calendar = calendarShown())
        calendar->cmdNextMonth->click();
}

} // namespace shell
