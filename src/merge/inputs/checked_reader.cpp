/*
 * Both ways of reading go through one readAt bounded by the checked size; read only adds the
 * position.
 */
#include "merge/inputs/checked_reader.h"

#include <algorithm>

namespace quorvel {

std::size_t CheckedReader::read(char *buffer, std::size_t capacity)
{
    const std::size_t count = readAt(buffer, capacity, m_offset);
    m_offset += count;
    return count;
}

std::size_t CheckedReader::readAt(char *buffer, std::size_t capacity, std::uint64_t offset)
{
    const std::uint64_t size = m_file.checked().size;
    if (offset >= size)
        return 0;
    // With size 10 and offset 8, at most 2 bytes are asked for.
    return m_file.readAt(buffer, static_cast<std::size_t>(std::min<std::uint64_t>(capacity, size - offset)),
                         offset);
}

} // namespace quorvel
