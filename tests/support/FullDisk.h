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

// A disk that fills part way through a file, for SQLite's own writes too (a VACUUM INTO, which
// ScopedFullDisk's page limit does not reach): no file may grow past maxBytes while the guard
// lives, the kernel refusing the write (EFBIG) as it would refuse one on a full disk.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(long long maxBytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    long long m_previous;
    void (*m_previousHandler)(int);
};

} // namespace testsupport
