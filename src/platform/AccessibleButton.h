#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace platform {

// What a button, check box or option publishes to screen readers: Qt's own role, name, state and
// key, but its press or toggle does what the mouse does. Qt toggles a check box or option in
// place, which raises no click, and takes no focus from the box being typed in; here the button
// takes the focus when a click would give it (so the box being left is left, as by the mouse),
// then is clicked, once the reader's request has been answered. Buttons that drop a menu keep
// Qt's own interface.
class AccessibleButton : public QAccessibleWidget {
public:
    explicit AccessibleButton(QAbstractButton* button);

    // Makes every such button answer through this class (once per program).
    static void install();

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QAbstractButton* button() const;
};

// What the mouse does to a button: the focus when a click would take it, then the click. Nothing
// while a modal window (a box) stands in the way of the button's window, as the mouse cannot
// reach it either.
void clickAsTheMouseDoes(QAbstractButton* button);

// Whether a click reaches the control's window: no modal window shows that blocks it, as Qt
// judges what a modal window blocks (its own window and the windows it opened are not).
bool clickReaches(const QWidget* control);

} // namespace platform
