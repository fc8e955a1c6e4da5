#pragma once

#include "merge/inputs/entry_check.h"
#include "merge/inputs/entry_folders.h"
#include "merge/base/unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvel {

// Opens again the checked files the check could not keep open: beneath the
// directory's descriptor that the check keeps for the whole run, one folder
// at a time and never through a link to a folder (EntryFolders), so neither
// a renamed directory nor a link put in a folder's place leads elsewhere.
// One opener walks the files in list order: a run of files of one folder
// opens that folder once.
class InputOpener {
public:
    // `inputs` must outlive this.
    explicit InputOpener(const CheckedInputs &inputs);

    // The file of `checked`, open without blocking (O_NONBLOCK), and the
    // same file the check found (the same device and inode, not through a
    // link unless the entry was one), else throws MergeFailure ("Cannot
    // read <path>: the file was replaced while merging", or the system's
    // reason where it cannot be opened).
    UniqueFd reopen(const CheckedInput &checked);

private:
    const CheckedInputs &m_inputs;
    EntryFolders m_folders;
};

// One checked file open for reading: the descriptor the check kept, or the
// same file opened again. The header check and the copy both read it
// through readAt, at offsets, so neither moves the other's place.
class OpenInput {
public:
    OpenInput(const CheckedInput &checked, const std::string &directoryPrefix,
              InputOpener &opener);

    // Up to `capacity` bytes from `offset` on, fewer only where the file
    // ends: the engine's one reading loop (a short read is continued, a read
    // interrupted by a signal is made again, and one refused for want of
    // blocking waits from then on). Where the file ends for the merge (its
    // checked size) is the caller's to say. Throws MergeFailure ("Cannot
    // read <path>: <reason>") when the system refuses.
    std::size_t readAt(char *buffer, std::size_t capacity, std::uint64_t offset);

    int descriptor() const { return m_fd; }
    const CheckedInput &checked() const { return m_checked; }
    std::string path() const { return m_directoryPrefix + *m_checked.name; }

private:
    const CheckedInput &m_checked;
    const std::string &m_directoryPrefix;
    UniqueFd m_reopened; // where the check kept no descriptor
    int m_fd = -1;
    bool m_blocking = false; // O_NONBLOCK, set where it was opened, was cleared
};

} // namespace quorvel
