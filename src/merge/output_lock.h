#pragma once

namespace quorvel {

// The lock by which a merge marks its hidden file as its own while it
// writes and names it: an open-file-description lock on the whole file,
// held until the last descriptor of that open file is closed, so a merge
// killed in any way lets go of it. Network file systems pass it to the
// server, so it holds between machines; file systems without locks of
// their own (FUSE ones) keep it in the kernel.

// Takes the lock on `fd`, open for writing, waiting while another process
// examines the file. False where the file system has no locks; the file is
// then never judged stale, since nobody can tell whether its writer runs.
bool LockForMerge(int fd);

// Whether a process holds that lock on the file open on `fd`.
enum class LockHolder {
    Nobody,  // the writer has gone: the file is stale
    Someone, // a merge, here or on another machine, is at work on it
    Unknown, // the file system cannot tell
};
LockHolder HolderOf(int fd);

} // namespace quorvel
