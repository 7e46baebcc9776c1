/* A test seam for the desktop tier, loaded into the program with LD_PRELOAD: while a control file
 * says so, the data file cannot be written, as a read-only data folder or a full disk would make it
 * (tests run as root, whom file permissions do not stop). The control file is named by
 * TRIMLOG_FAIL_WRITES and holds one word:
 *   readonly  creating the data file's rollback journal fails with EACCES, so SQLite refuses every
 *             write as read-only (SQLITE_READONLY);
 *   full      every write to the data file or its journal fails with ENOSPC (SQLITE_FULL).
 * A missing or empty control file lets everything through: the cause is gone. Only the data file
 * (tlg.dat) and its journal are touched; every other file, socket and process works as ever. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

enum Cause { NoCause, ReadOnly, DiskFull };

static const char DataFile[] = "/tlg.dat";
static const char Journal[] = "/tlg.dat-journal";

static int ends_with(const char* text, const char* end)
{
    const size_t n = strlen(text), m = strlen(end);
    return n >= m && strcmp(text + n - m, end) == 0;
}

static enum Cause cause(void)
{
    static ssize_t (*real_read)(int, void*, size_t);
    static int (*real_open)(const char*, int, ...);
    const char* control = getenv("TRIMLOG_FAIL_WRITES");
    if (!control || !*control)
        return NoCause;
    if (!real_read)
        real_read = (ssize_t(*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
    if (!real_open)
        real_open = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
    const int fd = real_open(control, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return NoCause;
    char word[16] = {0};
    const ssize_t got = real_read(fd, word, sizeof word - 1);
    close(fd);
    if (got <= 0)
        return NoCause;
    if (strncmp(word, "readonly", 8) == 0)
        return ReadOnly;
    if (strncmp(word, "full", 4) == 0)
        return DiskFull;
    return NoCause;
}

/* Whether fd is the data file or its journal. */
static int is_data_file(int fd)
{
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return 0;
    path[n] = 0;
    return ends_with(path, DataFile) || ends_with(path, Journal);
}

static int refuses_open(const char* path, int flags)
{
    return path && (flags & O_CREAT) && ends_with(path, Journal) && cause() == ReadOnly;
}

static int refuses_write(int fd) { return cause() == DiskFull && is_data_file(fd); }

#define OPEN_MODE(flags, mode)                                                                      \
    mode_t mode = 0;                                                                                \
    if ((flags) & (O_CREAT | O_TMPFILE)) {                                                          \
        va_list args;                                                                               \
        va_start(args, flags);                                                                      \
        mode = va_arg(args, mode_t);                                                                \
        va_end(args);                                                                               \
    }

#define WRAP_OPEN(name)                                                                             \
    int name(const char* path, int flags, ...)                                                      \
    {                                                                                               \
        static int (*real)(const char*, int, ...);                                                  \
        if (!real)                                                                                  \
            real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, #name);                         \
        OPEN_MODE(flags, mode)                                                                      \
        if (refuses_open(path, flags)) {                                                            \
            errno = EACCES;                                                                         \
            return -1;                                                                              \
        }                                                                                           \
        return real(path, flags, mode);                                                             \
    }

#define WRAP_OPENAT(name)                                                                           \
    int name(int dir, const char* path, int flags, ...)                                             \
    {                                                                                               \
        static int (*real)(int, const char*, int, ...);                                             \
        if (!real)                                                                                  \
            real = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, #name);                    \
        OPEN_MODE(flags, mode)                                                                      \
        if (refuses_open(path, flags)) {                                                            \
            errno = EACCES;                                                                         \
            return -1;                                                                              \
        }                                                                                           \
        return real(dir, path, flags, mode);                                                        \
    }

WRAP_OPEN(open)
WRAP_OPEN(open64)
WRAP_OPENAT(openat)
WRAP_OPENAT(openat64)

ssize_t write(int fd, const void* buffer, size_t count)
{
    static ssize_t (*real)(int, const void*, size_t);
    if (!real)
        real = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
    if (refuses_write(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, buffer, count);
}

#define WRAP_PWRITE(name)                                                                           \
    ssize_t name(int fd, const void* buffer, size_t count, off_t offset)                            \
    {                                                                                               \
        static ssize_t (*real)(int, const void*, size_t, off_t);                                    \
        if (!real)                                                                                  \
            real = (ssize_t(*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, #name);            \
        if (refuses_write(fd)) {                                                                    \
            errno = ENOSPC;                                                                         \
            return -1;                                                                              \
        }                                                                                           \
        return real(fd, buffer, count, offset);                                                     \
    }

WRAP_PWRITE(pwrite)
WRAP_PWRITE(pwrite64)
