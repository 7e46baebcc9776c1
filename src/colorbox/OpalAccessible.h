#pragma once

#include <QAccessibleWidget>
#include <QHash>

class OpalColorBox;
class OpalPopup;

// What a colour box tells a screen reader, so that the reader can do what the mouse does: its
// caption as the name, the selected colour's name as its value and text, the colour's parts as the
// description, and a press that opens or closes the pop-up as a click on the face does. The box
// keeps its keys (no arrows). While the pop-up is open it is the box's one child: a list of its
// cells, each named after its colour and picked by its press as by a click.
namespace OpalAccessible {

// Makes every colour box and pop-up answer through these classes (once per program; the first
// box calls it).
void install();
// A colour's parts as a person reads them: "Red 255, Green 0, Blue 0".
QString describe(qint32 color);
// Tells readers that the selected colour changed, and that the pop-up came or went.
void selectionChanged(OpalColorBox* box);
void popupShown(OpalPopup* popup);
void popupHidden(OpalPopup* popup);

} // namespace OpalAccessible

class OpalBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit OpalBoxAccessible(OpalColorBox* box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    // The colour's name, read only.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    OpalColorBox* box() const;
    QWidget* openPopup() const;
};

class OpalPopupAccessible : public QAccessibleWidget {
public:
    explicit OpalPopupAccessible(OpalPopup* popup);
    ~OpalPopupAccessible() override;

    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text type) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    OpalPopup* popup() const;

private:
    mutable QHash<int, QAccessible::Id> m_cells;
};
