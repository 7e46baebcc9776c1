#include "platform/FileModes.h"

#include "platform/Paths.h"

#include <optional>
#include <sys/stat.h>

namespace platform {
namespace {

// The user's own mask, before the program closed it; none until it did.
std::optional<mode_t>& userMask()
{
    static std::optional<mode_t> mask;
    return mask;
}

} // namespace

void makeNewFilesPrivate()
{
    const mode_t before = ::umask(077);
    if (!userMask())
        userMask() = before;
}

UserFileMode::UserFileMode(const QString& path)
{
    if (userMask() && !Paths::inDataDir(path)) {
        ::umask(*userMask());
        restored_ = true;
    }
}

UserFileMode::UserFileMode()
{
    if (userMask()) {
        ::umask(*userMask());
        restored_ = true;
    }
}

UserFileMode::~UserFileMode()
{
    if (restored_)
        ::umask(077);
}

} // namespace platform
