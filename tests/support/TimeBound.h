#pragma once

#include <QElapsedTimer>

namespace testsupport {

// A bound on work that might never end: every SQLite connection opened while the guard lives
// (MainDB included, once reopened) interrupts each statement it runs after the bound has passed,
// so a loop of statements that would run forever fails instead, and the test can say so.
class ScopedTimeBound {
public:
    explicit ScopedTimeBound(int boundMs);
    ~ScopedTimeBound();
    ScopedTimeBound(const ScopedTimeBound&) = delete;
    ScopedTimeBound& operator=(const ScopedTimeBound&) = delete;

    // Counts from now.
    void restart();
    qint64 elapsedMs() const { return m_clock.elapsed(); }
    // True once a statement was interrupted.
    bool cut() const;

private:
    QElapsedTimer m_clock;
};

} // namespace testsupport
