#pragma once

#include "merge/inputs/open_input.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvel {

// A selected file read from its start before it is copied, the copy left
// as it was: the file is read at offsets (OpenInput), so the copy that
// reads the same descriptor later starts where it would have. Nothing past
// the size the check found is read.
class CheckedReader {
public:
    CheckedReader(const CheckedInput &checked, const std::string &directoryPrefix,
                  InputOpener &opener)
        : m_file(checked, directoryPrefix, opener)
    {
    }

    // Up to `capacity` bytes from where the last read ended; 0 at the end.
    std::size_t read(char *buffer, std::size_t capacity);

    // Up to `capacity` bytes from `offset` on; 0 at the end.
    std::size_t readAt(char *buffer, std::size_t capacity, std::uint64_t offset);

    // Reads from the start again.
    void rewind() { m_offset = 0; }

    std::string path() const { return m_file.path(); }

private:
    OpenInput m_file;
    std::uint64_t m_offset = 0;
};

} // namespace quorvel
