#include "merge/output_calls.h"

#include "merge/unique_fd.h"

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

int CreateNew(const char *path)
{
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

int RenameOver(const char *from, const char *to)
{
    return ::rename(from, to);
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

int SyncDirectory(const char *directory)
{
    const UniqueFd fd(::open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A directory the user may write in but not read cannot be opened to
    // be flushed; its entries reach the disk with the file system's next
    // commit, as every program's saves there do.
    if (!fd.valid())
        return errno == EACCES ? 0 : -1;
    if (::fsync(fd.get()) == 0)
        return 0;
    // Some file systems cannot flush a directory on its own.
    return errno == EINVAL || errno == EOPNOTSUPP ? 0 : -1;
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
