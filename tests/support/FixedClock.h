#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace testsupport {

// Fixes platform::Clock at one moment for the guard's lifetime.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& moment);
    explicit FixedClock(QDate date, QTime time = QTime(12, 0));
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    // Moves the fixed moment.
    void set(const QDateTime& moment);
};

} // namespace testsupport
