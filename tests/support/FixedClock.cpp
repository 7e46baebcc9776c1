#include "support/FixedClock.h"

#include "platform/Clock.h"

namespace testsupport {

FixedClock::FixedClock(const QDateTime& moment) { set(moment); }

FixedClock::FixedClock(QDate date, QTime time) : FixedClock(QDateTime(date, time)) {}

FixedClock::~FixedClock() { platform::Clock::reset(); }

void FixedClock::set(const QDateTime& moment)
{
    if (!moment.isValid())
        qFatal("A fixed clock needs a valid moment");
    platform::Clock::setFixed(moment);
}

} // namespace testsupport
