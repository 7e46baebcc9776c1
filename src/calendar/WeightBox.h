#pragma once

#include <QLineEdit>

#include <functional>

namespace calendar {

// A day cell's weight box. It reports the focus arriving and the focus leaving for another
// control of the program (not for another application or a pop-up), and offers each key to the
// calendar before editing it. It keeps the text stored for its day, so that a change is known
// however the focus came (also by the window's activation, which is not reported). A thin border
// is drawn around the text, which has no frame of its own so that it fits the cell's small height.
class WeightBox : public QLineEdit {
    Q_OBJECT
public:
    WeightBox(int index, QWidget* parent);

    int index() const { return m_index; }

    std::function<void(int index, Qt::FocusReason reason)> onGotFocus;
    std::function<void(int index)> onLeft;
    // True when the calendar used the key; it then does not edit the text.
    std::function<bool(int index, QKeyEvent* event)> onKeyDown;

    // The next arrival of the focus is a return after a refused text, not an entry.
    void returnFocusQuietly();

    // Shows the text stored for the box's day.
    void showStored(const QString& text);
    // The text now shown has been stored.
    void markStored() { m_stored = text(); }
    bool isChanged() const { return text() != m_stored; }
    // Shows the stored text again in place of what was typed.
    void revert() { setText(m_stored); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    static bool movesBetweenControls(Qt::FocusReason reason);

    int m_index;
    bool m_quietReturn = false;
    QString m_stored;
};

} // namespace calendar
