#include "core/InputRulesFilter.h"

#include "core/InputRules.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace core {
namespace {

// The key of a character that a handler put in place of the one typed.
int keyOfCharacter(int keyAscii)
{
    return keyAscii == KeyAsciiComma ? int(Qt::Key_Comma) : int(Qt::Key_unknown);
}

bool isMouseReason(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason;
}

} // namespace

InputRulesFilter::InputRulesFilter(QWidget* control, InputRules rules, const QString& defaultText)
    : QObject(control), m_rules(rules), m_defaultText(defaultText)
{
    setObjectName(QStringLiteral("inputRules"));
    control->installEventFilter(this);
}

bool InputRulesFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (m_rules.testFlag(InputRule::SelectAll))
            selectOnEntry(control, static_cast<QFocusEvent*>(event)->reason());
        break;
    case QEvent::MouseButtonRelease:
        selectAfterClick(control);
        break;
    case QEvent::KeyPress:
        selectAfterClick(control);
        return keyPress(control, *static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
        m_selectAfterClick = false;
        focusOut(control, static_cast<QFocusEvent*>(event)->reason());
        break;
    default:
        break;
    }
    return false;
}

void InputRulesFilter::selectOnEntry(QWidget* control, Qt::FocusReason reason)
{
    selectAllIn(control);
    // A click places the cursor after the focus arrived; select once it has: at the release, at
    // a key typed before it (a busy program gets the click and the keys after it in one batch,
    // before anything queued), or once the queue is done.
    if (isMouseReason(reason)) {
        m_selectAfterClick = true;
        QPointer<QWidget> guarded(control);
        QTimer::singleShot(0, this, [this, guarded] {
            if (guarded && guarded->hasFocus())
                selectAfterClick(guarded);
        });
    }
}

void InputRulesFilter::selectAfterClick(QWidget* control)
{
    if (!m_selectAfterClick)
        return;
    m_selectAfterClick = false;
    selectAllIn(control);
}

bool InputRulesFilter::keyPress(QWidget* control, QKeyEvent& event)
{
    const int typed = keyAsciiOf(event);
    int keyAscii = typed;
    if (m_rules.testFlag(InputRule::KeypadDecimal)) {
        KeypadDecimalKeyDown(keyCodeOf(event));
        KeypadDecimalKeyPress(keyAscii);
    }
    if (m_rules.testFlag(InputRule::EnterToTab))
        enterToTabIn(control, keyAscii);
    if (keyAscii == typed)
        return false;
    if (keyAscii != 0) {
        // The control types the changed character instead (without the keypad mark, so that
        // this filter lets it through).
        QKeyEvent replacement(QEvent::KeyPress, keyOfCharacter(keyAscii), event.modifiers() & ~Qt::KeypadModifier,
                              QString(QChar(static_cast<char16_t>(keyAscii))), event.isAutoRepeat());
        QCoreApplication::sendEvent(control, &replacement);
    }
    return true;
}

void InputRulesFilter::focusOut(QWidget* control, Qt::FocusReason reason)
{
    // Like the original's Validate: only when the focus moves on inside the program.
    if (!m_rules.testFlag(InputRule::CleanNumber) || reason == Qt::PopupFocusReason ||
        reason == Qt::ActiveWindowFocusReason)
        return;
    cleanNumericEntryIn(control, m_defaultText);
}

void selectWholeTextOnEntry(QWidget* control, Qt::FocusReason reason)
{
    if (!control)
        return;
    auto* rules = control->findChild<InputRulesFilter*>(QString(), Qt::FindDirectChildrenOnly);
    // The filter watches the click's release and the keys after it.
    if (!rules)
        rules = installInputRules(control, {});
    rules->selectOnEntry(control, reason);
}

void cleanNumberBoxBeforeLeave(QWidget* control)
{
    const auto* rules = control ? control->findChild<InputRulesFilter*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (rules && rules->rules().testFlag(InputRule::CleanNumber))
        cleanNumericEntryIn(control, rules->defaultText());
}

InputRulesFilter* installInputRules(QWidget* control, InputRules rules, const QString& defaultText)
{
    if (!control)
        return nullptr;
    delete control->findChild<InputRulesFilter*>(QString(), Qt::FindDirectChildrenOnly);
    return new InputRulesFilter(control, rules, defaultText);
}

} // namespace core
