#include "platform/input/InputHolds.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <vector>

namespace platform {
namespace {

struct Running {
    const LongWorkHold* hold;
    QPointer<QWindow> modalAtStart; // a modal window shown later is a box of the work's own
};

struct Holds {
    std::vector<Running> running; // the latest last

    std::vector<std::function<void()>> waiting;
    QPointer<QTimer> check;
    unsigned begun = 0;
};

Holds& holds()
{
    static Holds state;
    return state;
}

// While input waits, how often the event loop looks whether it is free: a box of the work's own
// lets it through, as it lets the clicks held with it through.
constexpr int FreeCheckMs = 20;

void releaseWhenFree()
{
    Holds& state = holds();
    if (longWorkHolds())
        return;
    if (state.check)
        state.check->stop();
    const std::vector<std::function<void()>> waiting = std::move(state.waiting);
    state.waiting.clear();
    for (const std::function<void()>& then : waiting)
        then();
}

void checkWhileWaiting()
{
    Holds& state = holds();
    if (!state.check) {
        state.check = new QTimer(QCoreApplication::instance());
        state.check->setInterval(FreeCheckMs);
        QObject::connect(state.check, &QTimer::timeout, &releaseWhenFree);
    }
    state.check->start();
}

} // namespace

LongWorkHold::LongWorkHold()
{
    holds().running.push_back({this, QGuiApplication::modalWindow()});
    ++holds().begun;
}

LongWorkHold::~LongWorkHold()
{
    Holds& state = holds();
    std::erase_if(state.running, [this](const Running& work) { return work.hold == this; });
    // from the event loop: the work's caller still runs on this stack
    if (state.running.empty() && !state.waiting.empty() && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), &releaseWhenFree);
}

bool longWorkHolds()
{
    const Holds& state = holds();
    if (state.running.empty())
        return false;
    const QWindow* modal = QGuiApplication::modalWindow();
    return !modal || modal == state.running.back().modalAtStart;
}

unsigned longWorkBegun() { return holds().begun; }

void afterLongWork(std::function<void()> then)
{
    if (holds().running.empty()) {
        then();
        return;
    }
    holds().waiting.push_back(std::move(then));
    if (QCoreApplication::instance())
        checkWhileWaiting();
}

void letWorkEventsRun()
{
    QCoreApplication::processEvents(longWorkHolds() ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

} // namespace platform
