#pragma once

namespace testsupport {

// A disk with no room left, for every SQLite connection opened while the guard lives: each new
// connection's file may not grow beyond the pages it has (PRAGMA max_page_count), so a write that
// needs a new page fails with SQLITE_FULL as on a full disk. Files are still copied and renamed
// (that goes through FileOps, which has a seam of its own). Connections already open keep their room.
class ScopedFullDisk {
public:
    ScopedFullDisk();
    ~ScopedFullDisk();
    ScopedFullDisk(const ScopedFullDisk&) = delete;
    ScopedFullDisk& operator=(const ScopedFullDisk&) = delete;
};

} // namespace testsupport
