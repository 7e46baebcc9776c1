#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace testsupport {

// Fixes platform::Clock at one moment for the guard's lifetime. Guards may overlap (a fixture's
// and a test's own, or one replacing another): the clock answers the moment last fixed by a guard
// still alive, and the system clock only once every guard has gone.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& moment);
    explicit FixedClock(QDate date, QTime time = QTime(12, 0));
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    // Moves the fixed moment.
    void set(const QDateTime& moment);

private:
    QDateTime moment_;
    quint64 fixedAt_ = 0; // the order in which the guards last fixed the clock
};

} // namespace testsupport
