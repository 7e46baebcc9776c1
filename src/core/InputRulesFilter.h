#pragma once

#include <QFlags>
#include <QObject>
#include <QString>

class QKeyEvent;
class QWidget;

namespace core {

// The rules a control takes part in.
enum class InputRule {
    SelectAll = 0x1,     // the focus selects the whole text
    EnterToTab = 0x2,    // Enter moves to the next control (one-line boxes only)
    KeypadDecimal = 0x4, // the keypad's decimal key types "," on a decimal-comma locale
    CleanNumber = 0x8,   // leaving the box puts back the default for a bad entry
};
Q_DECLARE_FLAGS(InputRules, InputRule)
Q_DECLARE_OPERATORS_FOR_FLAGS(InputRules)

inline constexpr InputRules TextBoxRules = InputRule::SelectAll | InputRule::EnterToTab;
inline constexpr InputRules NumberBoxRules = TextBoxRules | InputRule::KeypadDecimal | InputRule::CleanNumber;

// Applies the shared input rules to one control, the way each of the original's handlers called
// them: FocusIn selects, a key press runs the keypad pair and then EnterToTab, FocusOut cleans a
// number box. It belongs to the control and goes with it.
class InputRulesFilter : public QObject {
    Q_OBJECT
public:
    InputRulesFilter(QWidget* control, InputRules rules, const QString& defaultText);

    InputRules rules() const { return m_rules; }
    QString defaultText() const { return m_defaultText; }

    // Selects the whole text of the control the focus has just entered, so that what is typed
    // replaces it; entered by a click, again once the press has placed the cursor.
    void selectOnEntry(QWidget* control, Qt::FocusReason reason);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectAfterClick(QWidget* control);
    bool keyPress(QWidget* control, QKeyEvent& event);
    void focusOut(QWidget* control, Qt::FocusReason reason);

    InputRules m_rules;
    QString m_defaultText;
    // A click gave the focus and its press may still place the cursor: the whole text is selected
    // again once the press is handled, before the first key, whichever comes first.
    bool m_selectAfterClick = false;
};

// One line per control: installInputRules(txtWeight, NumberBoxRules). A second call replaces the
// control's rules. Number boxes fall back to "0" unless another default is given.
InputRulesFilter* installInputRules(QWidget* control, InputRules rules = TextBoxRules,
                                    const QString& defaultText = QStringLiteral("0"));

// The entry's select-all for a control whose own rule says when an entry selects (the calendar's
// day boxes: another day's box, not the one last entered): called from its focus handler.
void selectWholeTextOnEntry(QWidget* control, Qt::FocusReason reason);

// The number check a number box gets when the focus leaves it, for a door that takes no focus (a
// menu command, a close): it runs before what the box holds is written. Other controls are left.
void cleanNumberBoxBeforeLeave(QWidget* control);

} // namespace core
