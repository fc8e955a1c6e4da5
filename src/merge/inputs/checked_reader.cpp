#include "merge/inputs/checked_reader.h"

#include "merge/inputs/input_file.h"
#include "merge/base/merge_failure.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace quorvel {

CheckedReader::CheckedReader(const CheckedInput &checked, const std::string &directoryPrefix)
    : m_checked(checked), m_directoryPrefix(directoryPrefix)
{
    if (!checked.fd.valid())
        m_reopened = ReopenCheckedInput(checked, m_directoryPrefix);
    m_fd = checked.fd.valid() ? checked.fd.get() : m_reopened.get();
}

std::size_t CheckedReader::read(char *buffer, std::size_t capacity)
{
    const std::size_t count = readAt(buffer, capacity, m_offset);
    m_offset += count;
    return count;
}

std::size_t CheckedReader::readAt(char *buffer, std::size_t capacity, std::uint64_t offset)
{
    if (offset >= m_checked.size)
        return 0;
    capacity = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, m_checked.size - offset));
    bool blocking = false;
    for (;;) {
        const ssize_t count = ::pread(m_fd, buffer, capacity, static_cast<off_t>(offset));
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno == EAGAIN && !blocking) {
            // Opened without blocking, which regular files ignore but some
            // file systems honour: wait, as the copy will.
            if (::fcntl(m_fd, F_SETFL, 0) != 0)
                throw FileFailure(FailedStep::Read, path(), errno);
            blocking = true;
        } else if (errno != EINTR) {
            throw FileFailure(FailedStep::Read, path(), errno);
        }
    }
}

} // namespace quorvel
