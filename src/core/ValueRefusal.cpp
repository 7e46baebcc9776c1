#include "core/ValueRefusal.h"

#include "core/SaveError.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMetaObject>

namespace core {
namespace {

bool& refusing()
{
    static bool telling = false;
    return telling;
}

class LeaveCheck : public QObject {
public:
    LeaveCheck(QLineEdit* box, ValueRule rule) : QObject(box), m_box(box), m_rule(std::move(rule))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_box && event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                QMetaObject::invokeMethod(this, [this] { checkLeft(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // A box the focus went back to was refused already.
    void checkLeft()
    {
        if (m_box->isVisible() && !m_box->hasFocus())
            refuseByRule(m_box, m_rule);
    }

    QLineEdit* m_box;
    ValueRule m_rule;
};

} // namespace

bool refuseByRule(QLineEdit* box, const ValueRule& rule)
{
    const QString reason = rule ? rule(box->text()) : QString();
    if (reason.isEmpty())
        return false;
    if (refusing())
        return true;
    refusing() = true;
    ShowInvalidEntry(reason);
    refusing() = false;
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return true;
}

void refuseWhenLeft(QLineEdit* box, ValueRule rule) { new LeaveCheck(box, std::move(rule)); }

} // namespace core
