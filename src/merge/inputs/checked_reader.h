#pragma once

#include "merge/inputs/entry_check.h"
#include "merge/base/unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvel {

// A selected file read from its start before it is copied, the copy left
// as it was: the descriptor the check kept is read at offsets (its
// position stays at the start for the copy), or, where none was kept, the
// file is opened again and must be the same. Nothing past the size the
// check found is read.
class CheckedReader {
public:
    CheckedReader(const CheckedInput &checked, const std::string &directoryPrefix);

    // Up to `capacity` bytes from where the last read ended; 0 at the end.
    std::size_t read(char *buffer, std::size_t capacity);

    // Up to `capacity` bytes from `offset` on; 0 at the end.
    std::size_t readAt(char *buffer, std::size_t capacity, std::uint64_t offset);

    // Reads from the start again.
    void rewind() { m_offset = 0; }

    std::string path() const { return m_directoryPrefix + *m_checked.name; }

private:
    const CheckedInput &m_checked;
    const std::string &m_directoryPrefix;
    UniqueFd m_reopened; // where the check kept no descriptor
    int m_fd = -1;
    std::uint64_t m_offset = 0;
};

} // namespace quorvel
