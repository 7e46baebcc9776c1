#include "support/FixedClock.h"

#include "platform/Clock.h"

#include <QList>

#include <algorithm>

namespace testsupport {
namespace {

QList<const FixedClock*>& liveGuards()
{
    static QList<const FixedClock*> guards;
    return guards;
}

quint64 nextFixing()
{
    static quint64 count = 0;
    return ++count;
}

} // namespace

FixedClock::FixedClock(const QDateTime& moment)
{
    liveGuards().append(this);
    set(moment);
}

FixedClock::FixedClock(QDate date, QTime time) : FixedClock(QDateTime(date, time)) {}

FixedClock::~FixedClock()
{
    liveGuards().removeOne(this);
    const auto& guards = liveGuards();
    const auto last = std::max_element(guards.cbegin(), guards.cend(),
                                       [](const FixedClock* a, const FixedClock* b) { return a->fixedAt_ < b->fixedAt_; });
    if (last == guards.cend())
        platform::Clock::reset();
    else
        platform::Clock::setFixed((*last)->moment_);
}

void FixedClock::set(const QDateTime& moment)
{
    if (!moment.isValid())
        qFatal("A fixed clock needs a valid moment");
    moment_ = moment;
    fixedAt_ = nextFixing();
    platform::Clock::setFixed(moment);
}

} // namespace testsupport
