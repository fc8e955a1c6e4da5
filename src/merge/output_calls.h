#pragma once

namespace quorvel {

// The file-system calls by which a merged file gets its name. They return
// what the system call returns and leave its reason in errno. Tests give a
// merge calls that behave like a file system without some of them (FAT on
// a USB stick, some network file systems) to reach the fallbacks.
struct OutputCalls {
    // A new file without a name in `directory`, open for writing (O_TMPFILE).
    int (*openUnnamed)(const char *directory);
    // Gives the unnamed file open on `fd` the name `path`; fails with EEXIST
    // when the name is taken.
    int (*nameUnnamed)(int fd, const char *path);
    // Renames `from` to `to`, failing with EEXIST when `to` exists.
    int (*renameNoReplace)(const char *from, const char *to);
    // A second name `to` for the file `from`, failing with EEXIST when `to` exists.
    int (*link)(const char *from, const char *to);
};

// The real system calls.
const OutputCalls &SystemOutputCalls();

} // namespace quorvel
