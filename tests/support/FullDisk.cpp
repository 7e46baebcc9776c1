#include "support/FullDisk.h"

#include <sqlite3.h>

#include <csignal>

#include <sys/resource.h>

namespace testsupport {
namespace {

// A page limit below the file's size is raised to its size: no page more.
int noRoomLeft(sqlite3* db, char**, const sqlite3_api_routines*)
{
    sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
    return SQLITE_OK;
}

void (*entryPoint())()
{
    return reinterpret_cast<void (*)()>(&noRoomLeft);
}

} // namespace

ScopedFullDisk::ScopedFullDisk() { sqlite3_auto_extension(entryPoint()); }

ScopedFullDisk::~ScopedFullDisk() { sqlite3_cancel_auto_extension(entryPoint()); }

ScopedFileSizeLimit::ScopedFileSizeLimit(long long maxBytes)
{
    // Past the limit the kernel also sends SIGXFSZ, which would end the test program.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_previous = static_cast<long long>(limit.rlim_cur);
    limit.rlim_cur = static_cast<rlim_t>(maxBytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_previous);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_previousHandler);
}

} // namespace testsupport
