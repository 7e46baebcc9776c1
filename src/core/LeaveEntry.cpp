#include "core/LeaveEntry.h"

#include "core/HeldClose.h"
#include "core/UserSave.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <QWidget>

namespace core {
namespace {

class LeaveHolder : public QObject {
public:
    LeaveHolder(QWidget* widget, HeldEntry held) : QObject(widget), entry(std::move(held)) {}
    HeldEntry entry;
};

// Not findChild: without a meta-object of its own the holder would match any child.
LeaveHolder* holderOf(const QWidget* widget)
{
    for (QObject* child : widget->children()) {
        if (auto* holder = dynamic_cast<LeaveHolder*>(child))
            return holder;
    }
    return nullptr;
}

bool isMenu(const QObject* object) { return qobject_cast<const QMenuBar*>(object) || qobject_cast<const QMenu*>(object); }

// Remembers the control the menu bar took the focus from and leaves it on a press elsewhere.
class MenuBarWatch : public QObject {
public:
    MenuBarWatch()
    {
        connect(qApp, &QApplication::focusChanged, this, &MenuBarWatch::focusChanged);
        qApp->installEventFilter(this);
    }

    // The control the bar holds the focus for, while it does.
    QWidget* waitingFor(const QWidget* bar) const
    {
        return m_waiting && m_waiting->window() == bar->window() ? m_waiting.data() : nullptr;
    }

protected:
    // The press is taken where it reaches the window, before the control under it takes the focus.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress || !m_waiting || !watched->isWindowType())
            return false;
        QWidget* window = m_waiting->window();
        auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
        if (!bar || bar->window() != window || watched != window->windowHandle())
            return false;
        const QPoint at = window->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        const QWidget* target = window->childAt(at);
        if (target && (target == bar || bar->isAncestorOf(target)))
            return false;
        const bool refused = !leaveFocusedEntry(window);
        m_waiting = nullptr;
        return refused;
    }

private:
    void focusChanged(QWidget* old, QWidget* now)
    {
        if (qobject_cast<QMenuBar*>(now)) {
            if (old && !isMenu(old))
                m_waiting = old;
        } else if (now && !isMenu(now)) {
            m_waiting = nullptr;
        }
    }

    QPointer<QWidget> m_waiting;
};

MenuBarWatch* watch = nullptr;

} // namespace

void setLeaveEntry(QWidget* widget, LeaveEntry leave, std::function<QString()> what, std::function<void()> drop)
{
    delete holderOf(widget);
    new LeaveHolder(widget, HeldEntry{std::move(leave), std::move(what), std::move(drop)});
}

namespace {

// The leave registered nearest the control last focused inside area.
LeaveHolder* focusedHolder(QWidget* area)
{
    if (!area)
        return nullptr;
    QWidget* control = area->isAncestorOf(QApplication::focusWidget()) || area == QApplication::focusWidget()
                           ? QApplication::focusWidget()
                           : area->focusWidget();
    if (auto* bar = qobject_cast<QMenuBar*>(control); bar && watch)
        control = watch->waitingFor(bar);
    if (!control)
        control = area;
    for (QWidget* w = control; w; w = w == area ? nullptr : w->parentWidget()) {
        if (LeaveHolder* holder = holderOf(w))
            return holder;
    }
    return nullptr;
}

} // namespace

bool leaveFocusedEntry(QWidget* area)
{
    const LeaveHolder* holder = focusedHolder(area);
    // The door that asks stops when the store fails, and says why, however often it was said.
    const AskedByUser asked;
    return !holder || !holder->entry.store || holder->entry.store();
}

bool leaveFocusedEntryToClose(QWidget* area, const QString& closing)
{
    const LeaveHolder* holder = focusedHolder(area);
    if (!holder)
        return true;
    const HeldEntry entry = holder->entry; // the question may outlive the control
    return storeBeforeClose(entry, closing);
}

void watchMenuBarLeaves()
{
    if (!watch)
        watch = new MenuBarWatch; // lives as long as the program
}

} // namespace core
