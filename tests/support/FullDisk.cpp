#include "support/FullDisk.h"

#include <sqlite3.h>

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

} // namespace testsupport
