#pragma once

namespace quorvel {

// The lock by which a merge marks its hidden file as its own while it
// writes and names it: an open-file-description lock on the whole file,
// held until the last descriptor of that open file is closed, so a merge
// killed in any way lets go of it. A merge that removes leftovers takes the
// same lock on each file it examines and deletes the file only while it
// holds it.
//
// Who sees the lock depends on the file system. Local ones, and network
// ones that pass locks on to their server (NFS), show it to every process
// that uses the file. FUSE file systems that keep no locks of their own
// (sshfs among them) leave it in this machine's kernel: it is seen by the
// processes of this machine only, and a merge on another machine that
// shares the directory through sshfs takes a file still being written here
// for a leftover.

// Takes the lock on `fd`, open for writing, waiting while a merge that
// removes leftovers holds it. False where the file system has no locks; the
// file is then never removed as a leftover, since nobody can take its lock.
bool LockForMerge(int fd);

// Takes the lock on `fd`, open for writing, without waiting. False where
// anyone holds it (a merge at work on the file, or another one removing
// leftovers) or the file system has no locks.
bool LockIfFree(int fd);

} // namespace quorvel
