#include "merge/inputs/input_file.h"

#include "merge/base/merge_failure.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace quorvel {

namespace {

MergeFailure Changed(const std::string &path)
{
    return FileFailure(FailedStep::Read, path, FailureCause::Changed);
}

} // namespace

std::size_t InputFile::read(char *buffer, std::size_t capacity)
{
    // Once the file has given its checked size, it is at its end as far as
    // the merge goes: bytes appended since are not read.
    if (!m_ended && m_bytesRead == checkedSize() && checkedSize() != 0) {
        confirmWhole();
        m_ended = true;
    }
    if (m_ended)
        return 0;

    // A file that reports no size is read all the same, so a pseudo-file
    // with text but no size fails as changed instead of reading as empty.
    if (checkedSize() != 0)
        capacity = static_cast<std::size_t>(
            std::min<std::uint64_t>(capacity, checkedSize() - m_bytesRead));
    const std::size_t count = m_file.readAt(buffer, capacity, m_bytesRead);
    if (checkedSize() == 0 && count > 0) {
        confirmGrownFromEmpty();
        m_ended = true;
        return 0;
    }
    m_bytesRead += count;
    if (count == 0) {
        confirmWhole();
        m_ended = true;
    }
    return count;
}

// At the checked size: the file must have given all of it and must not be
// shorter now, else it was cut short; at the same size it must have its
// modification time, else it was written over while it was read. A file
// longer now was appended to: what it had at the check is merged.
void InputFile::confirmWhole()
{
    if (m_bytesRead != checkedSize())
        throw Changed(path());
    struct stat status {};
    if (::fstat(m_file.descriptor(), &status) != 0)
        throw FileFailure(FailedStep::Read, path(), errno);
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size < checkedSize())
        throw Changed(path());
    if (size > checkedSize()) {
        m_grew = true;
        return;
    }
    if (status.st_mtim.tv_sec != m_file.checked().modified.tv_sec
        || status.st_mtim.tv_nsec != m_file.checked().modified.tv_nsec)
        throw Changed(path());
}

// A file empty at the check gave text: a file that has a size now was
// written to since and is merged empty, as it was; one that still reports
// none is a pseudo-file whose text the check could not see.
void InputFile::confirmGrownFromEmpty()
{
    struct stat status {};
    if (::fstat(m_file.descriptor(), &status) != 0)
        throw FileFailure(FailedStep::Read, path(), errno);
    if (status.st_size == 0)
        throw Changed(path());
    m_grew = true;
}

std::size_t InputFile::readAt(char *buffer, std::size_t capacity, std::uint64_t offset)
{
    // Nothing past the checked size, as read() gives nothing past it.
    if (offset >= checkedSize())
        return 0;
    capacity = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, checkedSize() - offset));
    return m_file.readAt(buffer, capacity, offset);
}

} // namespace quorvel
