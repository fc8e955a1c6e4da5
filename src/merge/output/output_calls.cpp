#include "merge/output/output_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace quorvel {

namespace {

int OpenUnnamed(int directory)
{
    return ::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

int CreateNew(int directory, const char *name)
{
    return ::openat(directory, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

int NameUnnamed(int fd, int directory, const char *name)
{
    // Through /proc any user may link the file; AT_EMPTY_PATH needs a
    // capability most users lack, so it is only the second try.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), directory, name, AT_SYMLINK_FOLLOW) == 0)
        return 0;
    const int procReason = errno;
    if (procReason != ENOENT)
        return -1;
    if (::linkat(fd, "", directory, name, AT_EMPTY_PATH) == 0)
        return 0;
    if (errno != EEXIST)
        errno = procReason;
    return -1;
}

int RenameNoReplace(int directory, const char *from, const char *to)
{
    return ::renameat2(directory, from, directory, to, RENAME_NOREPLACE);
}

int Link(int directory, const char *from, const char *to)
{
    return ::linkat(directory, from, directory, to, 0);
}

int RenameOver(int directory, const char *from, const char *to)
{
    return ::renameat(directory, from, directory, to);
}

int WriteBehind(int fd, std::uint64_t offset, std::uint64_t length, bool wait)
{
    const unsigned flags = wait ? SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE
                                      | SYNC_FILE_RANGE_WAIT_AFTER
                                : SYNC_FILE_RANGE_WRITE;
    return ::sync_file_range(fd, static_cast<off64_t>(offset), static_cast<off64_t>(length), flags);
}

int SyncData(int fd)
{
    for (;;) {
        if (::fdatasync(fd) == 0)
            return 0;
        if (errno != EINTR)
            return -1;
    }
}

int SyncDirectory(int directory)
{
    if (::fsync(directory) == 0)
        return 0;
    // A directory the user may write in but not read could only be opened
    // as a path (EBADF here); its entries reach the disk with the file
    // system's next commit, as every program's saves there do. Some file
    // systems cannot flush a directory on its own.
    return errno == EBADF || errno == EINVAL || errno == EOPNOTSUPP ? 0 : -1;
}

} // namespace

const OutputCalls &SystemOutputCalls()
{
    static constexpr OutputCalls calls{OpenUnnamed, CreateNew,   NameUnnamed, RenameNoReplace,
                                       Link,        RenameOver,  WriteBehind, SyncData,
                                       SyncDirectory};
    return calls;
}

} // namespace quorvel
