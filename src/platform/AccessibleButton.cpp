#include "platform/AccessibleButton.h"

#include "platform/ReaderNames.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>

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

// The window itself and the windows it stands over (its parents and transient parents, as a
// window-modal window blocks them).
QList<const QWindow*> withOwners(const QWindow* window)
{
    QList<const QWindow*> chain;
    for (const QWindow* w = window; w; w = w->parent() ? w->parent() : w->transientParent())
        chain << w;
    return chain;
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
    if (actionName != pressAction() && actionName != toggleAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // After the reader has its answer: a click may show a box of its own.
    QTimer::singleShot(0, widget(), [button = QPointer<QAbstractButton>(button())] {
        if (button)
            clickAsTheMouseDoes(button);
    });
}

QStringList AccessibleButton::keyBindingsForAction(const QString& actionName) const
{
    const QKeySequence key = QKeySequence::mnemonic(button()->text());
    if (key.isEmpty() || (actionName != pressAction() && actionName != toggleAction() && actionName != setFocusAction()))
        return {};
    return {key.toString(QKeySequence::NativeText)};
}

bool clickReaches(const QWidget* control)
{
    const QWindow* modal = QGuiApplication::modalWindow();
    const QWindow* own = control->window()->windowHandle();
    if (!modal || !modal->isVisible() || !own || own->type() == Qt::Tool)
        return true;
    if (modal == own || modal->isAncestorOf(own, QWindow::IncludeTransients))
        return true;
    if (modal->modality() == Qt::ApplicationModal)
        return false;
    const QList<const QWindow*> blocked = withOwners(modal);
    const QList<const QWindow*> owners = withOwners(own);
    return std::none_of(owners.begin(), owners.end(), [&](const QWindow* w) { return blocked.contains(w); });
}

void clickAsTheMouseDoes(QAbstractButton* button)
{
    if (!button->isEnabled() || !clickReaches(button))
        return;
    if (button->focusPolicy() & Qt::ClickFocus)
        button->setFocus(Qt::MouseFocusReason);
    // leaving the box that had the focus may have refused (the focus back in the box), or taken the
    // button away
    const bool refused = (button->focusPolicy() & Qt::ClickFocus) && button->window()->focusWidget() != button;
    if (button->isVisible() && button->isEnabled() && !refused)
        button->click();
}

} // namespace platform
