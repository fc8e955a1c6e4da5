#pragma once

#include "merge/inputs/entry_check.h"
#include "merge/base/unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvel {

// The checked file opened again by its name under `directoryPrefix` (a
// file of a subfolder without following a link to a folder on the way). It
// must be the same file (the same device and inode, not through a link
// unless the entry was one), else throws MergeFailure ("Cannot read <path>:
// the file was replaced while merging"); it is open without blocking
// (O_NONBLOCK).
UniqueFd ReopenCheckedInput(const CheckedInput &checked, const std::string &directoryPrefix);

// One selected file, open for reading while its lines are copied: the very
// file the check before copying found, read as the check saw it.
class InputFile {
public:
    // Takes the descriptor the check kept, or opens the path again where it
    // could not be kept. A reopen must find the same file (the same device
    // and inode, not through a link unless the entry was one), else throws
    // MergeFailure ("Cannot read <path>: the file was replaced while
    // merging"), so no pipe, device or other file enters after the check.
    // `directoryPrefix` and the entry's name make the path that messages name.
    InputFile(CheckedInput &checked, const std::string &directoryPrefix);

    // Reads up to `capacity` bytes of the file as it was at the check: 0
    // means its checked size has been read, and bytes appended since are
    // left out (see grew()). Throws MergeFailure on a read error, and
    // ("Cannot read <path>: the file changed while it was being merged")
    // when the file was cut short or, at its checked size, written over.
    std::size_t read(char *buffer, std::size_t capacity);

    // Reads up to `capacity` bytes from `offset` on, leaving the position
    // of read() where it is; 0 means the checked size is reached.
    std::size_t readAt(char *buffer, std::size_t capacity, std::uint64_t offset);

    std::string path() const { return m_directoryPrefix + *m_checked.name; }

    // Once read() has returned 0: the file was longer by then than at the
    // check, and its first checkedSize() bytes were merged.
    bool grew() const { return m_grew; }
    std::uint64_t checkedSize() const { return m_checked.size; }

private:
    std::size_t readSome(char *buffer, std::size_t capacity);
    void confirmWhole();
    void confirmGrownFromEmpty();

    const CheckedInput &m_checked;
    const std::string &m_directoryPrefix;
    UniqueFd m_fd;
    std::uint64_t m_bytesRead = 0;
    bool m_ended = false;    // the end was reached and found unchanged
    bool m_blocking = false; // O_NONBLOCK, set by the check, was cleared
    bool m_grew = false;
};

} // namespace quorvel
