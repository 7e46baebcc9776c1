#include "platform/input/ReaderBusKeys.h"

#include "platform/input/InputFence.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

namespace platform {

QDBusConnection readerBus() { return QDBusConnection(QStringLiteral("a11y")); }

namespace {

bool readerBusReached() { return QAccessible::isActive() && readerBus().isConnected(); }

} // namespace

bool whenReaderBusAnswers(std::function<void()> then)
{
    if (!readerBusReached())
        return false;
    // a question that changes nothing, to the object the bridge asks about each key
    const QDBusMessage question = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
        QStringLiteral("org.a11y.atspi.DeviceEventController"), QStringLiteral("GetKeystrokeListeners"));
    auto* answer =
        new QDBusPendingCallWatcher(readerBus().asyncCall(question, ReaderBusKeysBound), QCoreApplication::instance());
    // an error (none there, or past the bound) lets it go too: the bridge has handed its keys on by then
    QObject::connect(answer, &QDBusPendingCallWatcher::finished, QCoreApplication::instance(),
                     [answer, then = std::move(then)] {
                         answer->deleteLater();
                         then();
                     });
    return true;
}

void afterReaderBusKeys(std::function<void()> then)
{
    if (!readerBusReached()) {
        then();
        return;
    }
    whenReaderBusAnswers([then = std::move(then)]() mutable { afterPostedRounds(InputDrainRounds, std::move(then)); });
}

} // namespace platform
