#include "support/TimeBound.h"

#include <sqlite3.h>

#include <atomic>

namespace testsupport {
namespace {

// One guard at a time: the auto extension carries no state of its own.
QElapsedTimer* clock = nullptr;
int bound = 0;
std::atomic<bool> interrupted{false};

int pastTheBound(void*)
{
    if (!clock || clock->elapsed() <= bound)
        return 0;
    interrupted = true;
    return 1;
}

int watch(sqlite3* db, char**, const sqlite3_api_routines*)
{
    // Every few steps of every statement: a loop of short statements must meet it too.
    sqlite3_progress_handler(db, 4, &pastTheBound, nullptr);
    return SQLITE_OK;
}

void (*entryPoint())()
{
    return reinterpret_cast<void (*)()>(&watch);
}

} // namespace

ScopedTimeBound::ScopedTimeBound(int boundMs)
{
    m_clock.start();
    clock = &m_clock;
    bound = boundMs;
    interrupted = false;
    sqlite3_auto_extension(entryPoint());
}

ScopedTimeBound::~ScopedTimeBound()
{
    sqlite3_cancel_auto_extension(entryPoint());
    clock = nullptr;
}

void ScopedTimeBound::restart() { m_clock.restart(); }

bool ScopedTimeBound::cut() const { return interrupted; }

} // namespace testsupport
