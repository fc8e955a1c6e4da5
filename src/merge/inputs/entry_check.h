#pragma once

#include "merge/base/merge_settings.h"
#include "merge/base/unique_fd.h"

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace quorvel {

class MergedFile;

// True when `name` names a file of the directory, nothing above or below it.
bool NamesFileInDirectory(const std::string &name);

// One selected file as the check before copying found it. The header check
// and the copy read this very file (open_input.h): from the descriptor the
// check kept, or, where the descriptor limit did not allow keeping it, from
// a reopen beneath the directory that must find the same file. A file not
// kept is only examined by the check (its status and its right to be read),
// not opened: it is opened once, when it is read.
struct CheckedInput {
    const std::string *name = nullptr; // the entry's name, held by the merge settings
    UniqueFd fd;         // open for reading (O_NONBLOCK); not valid when not kept
    bool isLink = false; // the entry is a symbolic link (known when not kept)
    dev_t device = 0;
    ino_t inode = 0;
    std::uint64_t size = 0;
    timespec modified{};
};

// Every selected file, in list order, each checked and most of them open.
struct CheckedInputs {
    std::string directoryPrefix; // a file's path is this and its name
    // The directory (O_PATH), held for the whole run: a file not kept is
    // opened again beneath it, so a directory renamed meanwhile still
    // merges. Not valid where the directory's path is of another form or
    // could not be opened; the files are then opened by their paths.
    UniqueFd directory;
    std::vector<CheckedInput> files;
    std::uint64_t totalBytes = 0; // the sum of their sizes at the check
};

// Checks, before the first byte is copied, that every selected entry names
// a regular file of the directory that can be opened for reading and is not
// `output`, and keeps it open for the copy as far as the descriptor limit
// allows (DescriptorsToKeep; the limit is the front end's). Throws
// MergeFailure ("Cannot read " + path + ": " + reason) for the first that
// fails, so a stale entry at the end of a long list stops the merge before
// anything is written. The result refers to the names in `settings`, which
// must outlive it. `checked` hears how many are checked after each one; it
// may throw to stop the check.
CheckedInputs CheckSelectedEntries(const MergeSettings &settings, const MergedFile &output,
                                   const std::function<void(std::size_t)> &checked);

} // namespace quorvel
