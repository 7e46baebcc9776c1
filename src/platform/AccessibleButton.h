#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace platform {

// What a button, check box or option publishes to screen readers: Qt's own role, name, state and
// key, but its press or toggle does what the mouse does. Qt toggles a check box or option in
// place, which raises no click, and takes no focus from the box being typed in; here the button
// takes the focus when a click would give it (so the box being left is left, as by the mouse),
// then is clicked. The reader gate (ReaderGate.h) runs it once the reader has its answer, and
// not under a box. Buttons that drop a menu keep Qt's own interface.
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

// What the mouse does to a button: the focus when a click would take it, then the click, unless
// the way in was refused or brought a box (focusAsTheMouseGives).
void clickAsTheMouseDoes(QAbstractButton* button);

} // namespace platform
