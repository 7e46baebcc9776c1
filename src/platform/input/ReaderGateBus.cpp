// The reader gate on the accessibility bus: a stand-in at the object path of Qt's bridge that hands
// every request to the bridge, but a request that acts only through the gate, once the input sent
// before it has run (ReaderGate.h).

#include "platform/input/ReaderGate.h"

#include "platform/input/ReaderBusKeys.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>

#include <memory>

namespace platform {
namespace {

// Where Qt's bridge answers for every object of the program, and the connection it names.
QString bridgePath() { return QStringLiteral("/org/a11y/atspi/accessible"); }

// What a request does to its object: nothing (a question), a click (run once the reader has its
// answer), or a change made at once (a focus, a text, a caret, a selection, a value).
enum class Effect { Reads, Clicks, Changes };

Effect effectOf(const QDBusMessage& message)
{
    const QString interface = message.interface();
    const QString member = message.member();
    if (interface == QLatin1String("org.freedesktop.DBus.Properties"))
        return member == QLatin1String("Set") ? Effect::Changes : Effect::Reads;
    if ((interface == QLatin1String("org.a11y.atspi.Action") && member == QLatin1String("DoAction"))
        || (interface == QLatin1String("org.a11y.atspi.Table") && member == QLatin1String("AddRowSelection")))
        return Effect::Clicks;
    static const QHash<QString, QStringList> changes{
        {QStringLiteral("org.a11y.atspi.Component"), {QStringLiteral("GrabFocus")}},
        {QStringLiteral("org.a11y.atspi.EditableText"),
         {QStringLiteral("SetTextContents"), QStringLiteral("InsertText"), QStringLiteral("DeleteText"),
          QStringLiteral("CutText"), QStringLiteral("PasteText")}},
        {QStringLiteral("org.a11y.atspi.Text"),
         {QStringLiteral("SetCaretOffset"), QStringLiteral("SetSelection"), QStringLiteral("AddSelection"),
          QStringLiteral("RemoveSelection")}},
        {QStringLiteral("org.a11y.atspi.Selection"),
         {QStringLiteral("SelectChild"), QStringLiteral("DeselectSelectedChild"), QStringLiteral("DeselectChild"),
          QStringLiteral("SelectAll"), QStringLiteral("ClearSelection")}},
        {QStringLiteral("org.a11y.atspi.Table"),
         {QStringLiteral("AddColumnSelection"), QStringLiteral("RemoveRowSelection"),
          QStringLiteral("RemoveColumnSelection")}},
        {QStringLiteral("org.a11y.atspi.Value"), {QStringLiteral("SetCurrentValue")}},
    };
    return changes.value(interface).contains(member) ? Effect::Changes : Effect::Reads;
}

// The object a request is for: the path's last part is its accessible id, "root" the application.
QAccessibleInterface* objectAt(const QString& path)
{
    const QString last = path.section(QLatin1Char('/'), -1);
    if (last == QLatin1String("root"))
        return QAccessible::queryAccessibleInterface(qApp);
    bool number = false;
    const QAccessible::Id id = last.toUInt(&number);
    return number ? QAccessible::accessibleInterface(id) : nullptr;
}

class ReaderGate : public QDBusVirtualObject {
public:
    explicit ReaderGate(QDBusVirtualObject* bridge) : QDBusVirtualObject(bridge), bridge_(bridge) {}

    QString introspect(const QString& path) const override { return bridge_ ? bridge_->introspect(path) : QString(); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (!bridge_)
            return false;
        if (effectOf(message) == Effect::Reads)
            return bridge_->handleMessage(message, connection);
        // judged once the input sent before it has run: a box a key answered is gone by then
        auto aim = std::make_shared<ReaderAim>(objectAt(message.path()));
        afterEarlierInput([gate = QPointer<ReaderGate>(this), message, connection, aim] {
            if (gate)
                gate->act(message, connection, *aim);
        });
        return true;
    }

private:
    void act(const QDBusMessage& message, const QDBusConnection& connection, const ReaderAim& aim)
    {
        if (!bridge_)
            return;
        QAccessibleInterface* target = objectAt(message.path());
        bool handled = false;
        if (!target || !target->isValid())
            handled = bridge_->handleMessage(message, connection);
        else if (!aim.stands(readerRequestsLate()))
            handled = answer(message, connection, false);
        else if (effectOf(message) == Effect::Clicks)
            handled = click(target, message, connection);
        else if (readerReaches(target))
            handled = bridge_->handleMessage(message, connection);
        else
            handled = answer(message, connection, false);
        // what the bus would have answered had the bridge refused it at once
        if (!handled && message.isReplyRequired())
            connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                                     QStringLiteral("No such method: %1").arg(message.member())));
    }

    // Answered now; run later, or refused with false. A request the bridge would refuse goes to it.
    bool click(QAccessibleInterface* target, const QDBusMessage& message, const QDBusConnection& connection)
    {
        const QString member = message.member();
        const int index = message.arguments().value(0).toInt();
        if (member == QLatin1String("DoAction")) {
            const QStringList names = readerActionNames(target);
            if (index < 0 || index >= names.size())
                return bridge_->handleMessage(message, connection);
            return answer(message, connection, runReaderAction(target, names.at(index)));
        }
        QAccessibleTableInterface* table = target->tableInterface();
        if (!table || index < 0 || index >= table->rowCount())
            return bridge_->handleMessage(message, connection);
        return answer(message, connection, takeReaderRequest(target, [index](QAccessibleInterface* now) {
                          if (QAccessibleTableInterface* rows = now->tableInterface())
                              rows->selectRow(index);
                      }));
    }

    // The bridge's own answer to such a request: a yes or no, none to a property's set.
    static bool answer(const QDBusMessage& message, const QDBusConnection& connection, bool done)
    {
        const bool property = message.interface() == QLatin1String("org.freedesktop.DBus.Properties");
        return connection.send(property ? message.createReply() : message.createReply(done));
    }

    QPointer<QDBusVirtualObject> bridge_;
};

bool& gateStanding()
{
    static bool standing = false;
    return standing;
}

// Takes the bridge's place, once accessibility is active and the bridge has registered.
void standInFront()
{
    QDBusConnection bus = readerBus();
    if (gateStanding() || !QAccessible::isActive() || !bus.isConnected())
        return;
    QObject* registered = bus.objectRegisteredAt(bridgePath());
    auto* bridge = qobject_cast<QDBusVirtualObject*>(registered);
    if (!bridge) {
        qWarning("The reader gate could not stand in front of the accessibility bridge: nothing answers at %s",
                 qPrintable(bridgePath()));
        return;
    }
    bus.unregisterObject(bridgePath());
    auto* gate = new ReaderGate(bridge);
    if (!bus.registerVirtualObject(bridgePath(), gate, QDBusConnection::SubPath)) {
        qWarning("The reader gate could not stand in front of the accessibility bridge: %s",
                 qPrintable(bus.lastError().message()));
        delete gate;
        bus.registerVirtualObject(bridgePath(), bridge, QDBusConnection::SubPath);
        return;
    }
    gateStanding() = true;
}

// The bridge registers just after accessibility turns active: the gate follows once that has run.
class Activation : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            QMetaObject::invokeMethod(qApp, &standInFront, Qt::QueuedConnection);
    }
};

} // namespace

void installReaderGate()
{
    static bool once = false;
    if (once)
        return;
    once = true;
    // never deleted: the accessibility layer may tell it of a change as the program ends
    QAccessible::installActivationObserver(new Activation);
    QMetaObject::invokeMethod(qApp, &standInFront, Qt::QueuedConnection);
}

bool readerGateInstalled() { return gateStanding(); }

} // namespace platform
