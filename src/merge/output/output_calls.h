#pragma once

#include <cstdint>

namespace quorvel {

// The file-system calls by which a merged file is created, flushed and
// named. Each names its files inside `directory`, a descriptor of the
// directory that was opened for the merge, never by a path: a directory
// moved away meanwhile still gets the file, and one made at its old path
// gets nothing. They return what the system call returns and leave its
// reason in errno. Tests give a merge calls that behave like a file system
// without some of them (FAT on a USB stick, some network file systems) to
// reach the fallbacks, or that record the order in which they run.
struct OutputCalls {
    // A new file without a name in `directory`, open for writing (O_TMPFILE).
    int (*openUnnamed)(int directory);
    // A new file `name`, open for writing, failing with EEXIST when any
    // entry has that name.
    int (*createNew)(int directory, const char *name);
    // Gives the unnamed file open on `fd` the name `name`; fails with EEXIST
    // when the name is taken.
    int (*nameUnnamed)(int fd, int directory, const char *name);
    // Renames `from` to `to`, failing with EEXIST when `to` exists.
    int (*renameNoReplace)(int directory, const char *from, const char *to);
    // A second name `to` for the file `from`, failing with EEXIST when `to` exists.
    int (*link)(int directory, const char *from, const char *to);
    // Renames `from` to `to`, replacing it.
    int (*renameOver)(int directory, const char *from, const char *to);
    // Starts writing bytes [offset, offset + length) of the file to disk;
    // with `wait`, returns only once they are there.
    int (*writeBehind)(int fd, std::uint64_t offset, std::uint64_t length, bool wait);
    // Waits until the file's data, and what is needed to read it, is on disk.
    int (*syncData)(int fd);
    // Waits until the entries of `directory` are on disk.
    int (*syncDirectory)(int directory);
};

// The real system calls.
const OutputCalls &SystemOutputCalls();

} // namespace quorvel
