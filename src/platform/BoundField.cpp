#include "platform/BoundField.h"

#include "platform/DataCombo.h"
#include "platform/FieldText.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace platform {

BoundField::BoundField(QWidget* widget, const QString& dataField, QObject* parent)
    : QObject(parent), widget_(widget), dataField_(dataField)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        connect(edit, &QLineEdit::textChanged, this, &BoundField::markChanged);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        connect(plain, &QPlainTextEdit::textChanged, this, &BoundField::markChanged);
    else if (auto* check = qobject_cast<QCheckBox*>(widget))
        connect(check, &QCheckBox::toggled, this, &BoundField::markChanged);
    else if (auto* combo = qobject_cast<DataCombo*>(widget))
        connect(combo, &DataCombo::valueChanged, this, &BoundField::markChanged);
    if (widget)
        widget->installEventFilter(this);
}

bool BoundField::isReadOnly() const { return qobject_cast<QLabel*>(widget_.data()) != nullptr; }

void BoundField::markChanged()
{
    if (!loading_)
        changed_ = true;
}

void BoundField::show(const QVariant& value)
{
    loading_ = true;
    if (auto* edit = qobject_cast<QLineEdit*>(widget_.data())) {
        edit->setText(FieldText::toText(value, format_));
        // A row's long text is read from its start.
        edit->setCursorPosition(0);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget_.data()))
        plain->setPlainText(FieldText::toText(value, format_));
    else if (auto* check = qobject_cast<QCheckBox*>(widget_.data()))
        check->setChecked(value.toBool());
    else if (auto* label = qobject_cast<QLabel*>(widget_.data()))
        label->setText(FieldText::toText(value, format_));
    else if (auto* combo = qobject_cast<DataCombo*>(widget_.data()))
        combo->setValue(value);
    loading_ = false;
    changed_ = false;
    shown_ = state();
}

QVariant BoundField::state() const
{
    if (auto* check = qobject_cast<QCheckBox*>(widget_.data()))
        return check->isChecked();
    if (auto* combo = qobject_cast<DataCombo*>(widget_.data()))
        return combo->value();
    return text();
}

QString BoundField::text() const
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget_.data()))
        return edit->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget_.data()))
        return plain->toPlainText();
    return {};
}

std::optional<QVariant> BoundField::value(ColumnInfo::Kind kind) const
{
    if (!widget_)
        return std::nullopt;
    if (auto* check = qobject_cast<QCheckBox*>(widget_.data()))
        return QVariant(check->isChecked());
    if (auto* combo = qobject_cast<DataCombo*>(widget_.data()))
        return combo->value();
    return FieldText::fromText(text(), kind);
}

// Leaving the box for another control of the window writes it; a window that hides or loses
// activation, or a pop-up that opens, writes nothing.
bool BoundField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget_ && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (changed_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Q_EMIT focusLeft();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
