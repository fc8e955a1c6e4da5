#include "merge/output_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace quorvel {

namespace {

int OpenUnnamed(const char *directory)
{
    return ::open(directory, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

int NameUnnamed(int fd, const char *path)
{
    // Through /proc any user may link the file; AT_EMPTY_PATH needs a
    // capability most users lack, so it is only the second try.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path, AT_SYMLINK_FOLLOW) == 0)
        return 0;
    const int procReason = errno;
    if (procReason != ENOENT)
        return -1;
    if (::linkat(fd, "", AT_FDCWD, path, AT_EMPTY_PATH) == 0)
        return 0;
    if (errno != EEXIST)
        errno = procReason;
    return -1;
}

int RenameNoReplace(const char *from, const char *to)
{
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int Link(const char *from, const char *to)
{
    return ::link(from, to);
}

} // namespace

const OutputCalls &SystemOutputCalls()
{
    static constexpr OutputCalls calls{OpenUnnamed, NameUnnamed, RenameNoReplace, Link};
    return calls;
}

} // namespace quorvel
