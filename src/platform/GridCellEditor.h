#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace platform {

// The text editor laid over a grid's current cell: a one-line editor, or a several-line one
// for a column of unlimited text. It knows whether the user (or code acting as the user)
// changed its text since it was opened. Its key events go to the grid first (an event filter).
class GridCellEditor : public QObject {
    Q_OBJECT
public:
    GridCellEditor(QWidget* viewport, QObject* keyFilter);
    ~GridCellEditor() override;

    void open(int column, const QString& text, bool multiLine, Qt::Alignment alignment, const QRect& cell);
    void close();
    bool isOpen() const { return column_ >= 0; }
    int column() const { return column_; }
    QWidget* widget() const;
    // Places the editor over its cell; an empty rectangle (the cell is scrolled away) hides it.
    void place(const QRect& cell);

    QString text() const;
    // Code's text: modified says whether it counts as the user's edit of the cell.
    void setText(const QString& text, bool modified);
    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    // Inserts at the caret in place of the selection, as typing does.
    void insert(const QString& text);
    void undo();

    int selStart() const;
    int selLength() const;
    QString selText() const;
    void setSelStart(int start);
    void setSelLength(int length);
    void selectAll();

private:
    void select(int start, int length);
    QLineEdit* lineEditor();
    QPlainTextEdit* linesEditor();
    // The several-line editor while it is the open one.
    QPlainTextEdit* openLines() const;

    QPointer<QWidget> viewport_;
    QObject* keyFilter_;
    QLineEdit* line_ = nullptr;       // made on first need
    QPlainTextEdit* plain_ = nullptr; // made on first need
    int column_ = -1;
    bool multiLine_ = false;
    bool modified_ = false;
    bool loading_ = false;
};

} // namespace platform
