/*
 * Locks a whole file for writing through fcntl, by waiting or by a single try, with one shared
 * request so that both exclude each other.
 */
#include "merge/output/output_lock.h"

#include <fcntl.h>

#include <cerrno>

namespace quorvel {

namespace {

struct flock WholeFile(short type)
{
    // Zeroed because open-file-description locks fail with EINVAL unless l_pid is 0.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // to the end, however long the file grows
    return lock;
}

} // namespace

bool LockForMerge(int fd)
{
    struct flock lock = WholeFile(F_WRLCK);
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLKW, &lock) == 0)
            return true;
        // A signal may interrupt the wait; the lock is then requested again.
        if (errno != EINTR)
            return false;
    }
}

bool LockIfFree(int fd)
{
    struct flock lock = WholeFile(F_WRLCK);
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

} // namespace quorvel
