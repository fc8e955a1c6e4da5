#pragma once

#include "merge/inputs/open_input.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvel {

// One selected file, open for reading while its lines are copied: the very
// file the check before copying found, read as the check saw it.
class InputFile {
public:
    // Reads the descriptor the check kept, or the file opened again by
    // `opener` where it could not be kept (which must be the same file,
    // else MergeFailure: "Cannot read <path>: the file was replaced while
    // merging"), so no pipe, device or other file enters after the check.
    // `directoryPrefix` and the entry's name make the path that messages name.
    InputFile(const CheckedInput &checked, const std::string &directoryPrefix,
              InputOpener &opener)
        : m_file(checked, directoryPrefix, opener)
    {
    }

    // Reads up to `capacity` bytes of the file as it was at the check: 0
    // means its checked size has been read, and bytes appended since are
    // left out (see grew()). Throws MergeFailure on a read error, and
    // ("Cannot read <path>: the file changed while it was being merged")
    // when the file was cut short or, at its checked size, written over.
    std::size_t read(char *buffer, std::size_t capacity);

    // Reads up to `capacity` bytes from `offset` on, leaving the position
    // of read() where it is; 0 means the checked size is reached.
    std::size_t readAt(char *buffer, std::size_t capacity, std::uint64_t offset);

    std::string path() const { return m_file.path(); }

    // Once read() has returned 0: the file was longer by then than at the
    // check, and its first checkedSize() bytes were merged.
    bool grew() const { return m_grew; }
    std::uint64_t checkedSize() const { return m_file.checked().size; }

private:
    void confirmWhole();
    void confirmGrownFromEmpty();

    OpenInput m_file;
    std::uint64_t m_bytesRead = 0;
    bool m_ended = false; // the end was reached and found unchanged
    bool m_grew = false;
};

} // namespace quorvel
