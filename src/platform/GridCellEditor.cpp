#include "platform/GridCellEditor.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace platform {

namespace {

// The grid is the Tab stop and hands the focus to its editor. Made after the window's other
// controls, an editor taking Tab itself would stand last in the window's order: Tab from the
// window's last control would come back into the grid.
void keepOutOfTabOrder(QWidget* editor) { editor->setFocusPolicy(Qt::ClickFocus); }

} // namespace

GridCellEditor::GridCellEditor(QWidget* viewport, QObject* keyFilter) : viewport_(viewport), keyFilter_(keyFilter) {}

GridCellEditor::~GridCellEditor() = default;

// Lists and read-only grids never edit a cell: the editor is made when a cell first opens.
QLineEdit* GridCellEditor::lineEditor()
{
    if (line_ || !viewport_)
        return line_;
    line_ = new QLineEdit(viewport_);
    line_->setObjectName(QStringLiteral("cellEditor"));
    keepOutOfTabOrder(line_);
    line_->setFrame(false);
    line_->hide();
    line_->installEventFilter(keyFilter_);
    connect(line_, &QLineEdit::textEdited, this, [this] { modified_ = true; });
    return line_;
}

// Few grids have a column of several lines: their editor is made when such a cell first opens.
QPlainTextEdit* GridCellEditor::linesEditor()
{
    if (plain_ || !viewport_)
        return plain_;
    plain_ = new QPlainTextEdit(viewport_);
    plain_->setObjectName(QStringLiteral("cellEditorLines"));
    keepOutOfTabOrder(plain_);
    plain_->setFrameShape(QFrame::NoFrame);
    plain_->hide();
    plain_->installEventFilter(keyFilter_);
    connect(plain_, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_)
            modified_ = true;
    });
    return plain_;
}

QPlainTextEdit* GridCellEditor::openLines() const
{
    return isOpen() && multiLine_ ? plain_ : nullptr;
}

QWidget* GridCellEditor::widget() const
{
    if (!isOpen())
        return nullptr;
    return multiLine_ ? static_cast<QWidget*>(plain_) : static_cast<QWidget*>(line_);
}

void GridCellEditor::open(int column, const QString& text, bool multiLine, Qt::Alignment alignment, const QRect& cell)
{
    close();
    if (multiLine ? !linesEditor() : !lineEditor())
        return;
    column_ = column;
    multiLine_ = multiLine;
    loading_ = true;
    if (multiLine) {
        plain_->setPlainText(text);
    } else {
        line_->setText(text);
        line_->setAlignment(alignment | Qt::AlignVCenter);
    }
    loading_ = false;
    modified_ = false;
    place(cell);
    selectAll();
}

void GridCellEditor::close()
{
    const bool hadFocus = widget() && widget()->hasFocus();
    column_ = -1;
    modified_ = false;
    if (line_)
        line_->hide();
    if (plain_)
        plain_->hide();
    if (hadFocus && viewport_ && viewport_->parentWidget())
        viewport_->parentWidget()->setFocus(Qt::OtherFocusReason);
}

void GridCellEditor::place(const QRect& cell)
{
    QWidget* editor = widget();
    if (!editor)
        return;
    if (cell.isEmpty()) {
        const bool hadFocus = editor->hasFocus();
        editor->hide();
        if (hadFocus && viewport_ && viewport_->parentWidget())
            viewport_->parentWidget()->setFocus(Qt::OtherFocusReason);
        return;
    }
    editor->setGeometry(cell.adjusted(1, 1, -1, -1));
    editor->show();
}

QString GridCellEditor::text() const
{
    if (!isOpen())
        return {};
    return openLines() ? plain_->toPlainText() : line_->text();
}

void GridCellEditor::setText(const QString& text, bool modified)
{
    if (!isOpen())
        return;
    loading_ = true;
    if (openLines())
        plain_->setPlainText(text);
    else
        line_->setText(text);
    loading_ = false;
    if (modified)
        modified_ = true;
    selectAll();
}

void GridCellEditor::insert(const QString& text)
{
    if (!isOpen())
        return;
    if (openLines())
        plain_->insertPlainText(text);
    else
        line_->insert(text);
    modified_ = true;
}

void GridCellEditor::undo()
{
    if (openLines())
        plain_->undo();
    else if (isOpen())
        line_->undo();
}

int GridCellEditor::selStart() const
{
    if (!isOpen())
        return 0;
    if (openLines())
        return plain_->textCursor().selectionStart();
    return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
}

int GridCellEditor::selLength() const
{
    if (!isOpen())
        return 0;
    if (openLines()) {
        const QTextCursor cursor = plain_->textCursor();
        return cursor.selectionEnd() - cursor.selectionStart();
    }
    return line_->selectionLength();
}

QString GridCellEditor::selText() const
{
    if (openLines())
        return plain_->textCursor().selectedText();
    return isOpen() ? line_->selectedText() : QString();
}

void GridCellEditor::setSelStart(int start) { select(start, 0); }

void GridCellEditor::setSelLength(int length) { select(selStart(), length); }

void GridCellEditor::selectAll() { select(0, int(text().size())); }

void GridCellEditor::select(int start, int length)
{
    if (!isOpen())
        return;
    const int size = int(text().size());
    start = qBound(0, start, size);
    length = qBound(0, length, size - start);
    if (openLines()) {
        QTextCursor cursor = plain_->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        plain_->setTextCursor(cursor);
    } else if (length > 0) {
        line_->setSelection(start, length);
    } else {
        line_->setCursorPosition(start);
    }
}

} // namespace platform
