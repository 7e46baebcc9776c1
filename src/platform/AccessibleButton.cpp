#include "platform/AccessibleButton.h"

#include "platform/input/ReaderGate.h"
#include "platform/ReaderNames.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeySequence>
#include <QPushButton>
#include <QToolButton>

namespace platform {
namespace {

bool dropsAMenu(const QAbstractButton* button)
{
    if (auto* push = qobject_cast<const QPushButton*>(button))
        return push->menu() != nullptr;
    if (auto* tool = qobject_cast<const QToolButton*>(button))
        return tool->menu() != nullptr || tool->popupMode() == QToolButton::InstantPopup;
    return false;
}

QAccessibleInterface* buttonFactory(const QString&, QObject* object)
{
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (!button || dropsAMenu(button))
        return nullptr;
    return new AccessibleButton(button);
}

} // namespace

AccessibleButton::AccessibleButton(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::Button)
{
    addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)") : QStringLiteral("clicked()"));
}

void AccessibleButton::install()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(buttonFactory);
    installed = true;
}

QAbstractButton* AccessibleButton::button() const { return static_cast<QAbstractButton*>(widget()); }

QAccessible::Role AccessibleButton::role() const
{
    if (button()->isCheckable())
        return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    return QAccessible::Button;
}

QAccessible::State AccessibleButton::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const QAbstractButton* b = button();
    state.checkable = b->isCheckable();
    state.checked = b->isChecked();
    if (auto* check = qobject_cast<const QCheckBox*>(b); check && check->checkState() == Qt::PartiallyChecked)
        state.checkStateMixed = true;
    state.pressed = b->isDown();
    if (auto* push = qobject_cast<const QPushButton*>(b); push && push->isDefault())
        state.defaultButton = true;
    return state;
}

QString AccessibleButton::text(QAccessible::Text type) const
{
    QString text;
    if (type == QAccessible::Name) {
        text = widget()->accessibleName();
        if (text.isEmpty())
            text = withoutAccessKeys(button()->text());
    } else if (type == QAccessible::Accelerator) {
        text = QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
    }
    return text.isEmpty() ? QAccessibleWidget::text(type) : text;
}

QStringList AccessibleButton::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << (button()->isCheckable() ? toggleAction() : pressAction());
    return names + QAccessibleWidget::actionNames();
}

void AccessibleButton::doAction(const QString& actionName)
{
    if (!widget()->isEnabled())
        return;
    if (actionName == pressAction() || actionName == toggleAction())
        clickAsTheMouseDoes(button());
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList AccessibleButton::keyBindingsForAction(const QString& actionName) const
{
    const QKeySequence key = QKeySequence::mnemonic(button()->text());
    if (key.isEmpty() || (actionName != pressAction() && actionName != toggleAction() && actionName != setFocusAction()))
        return {};
    return {key.toString(QKeySequence::NativeText)};
}

void clickAsTheMouseDoes(QAbstractButton* button)
{
    if (!button->isEnabled())
        return;
    // leaving the box that had the focus may have refused, with its box, or taken the button away
    if (focusAsTheMouseGives(button) && button->isVisible() && button->isEnabled())
        button->click();
}

} // namespace platform
