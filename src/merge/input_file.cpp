#include "merge/input_file.h"

#include "merge/merge_failure.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quorvel {

namespace {

MergeFailure Replaced(const std::string &path)
{
    return FileFailure(FailedStep::Read, path, FailureCause::Replaced);
}

MergeFailure Changed(const std::string &path)
{
    return FileFailure(FailedStep::Read, path, FailureCause::Changed);
}

// The checked file opened again by its path, or a failure.
UniqueFd Reopen(const CheckedInput &checked, const std::string &path)
{
    // O_NONBLOCK until it is known to be the same regular file: a pipe put
    // in its place must not hold the merge.
    const int noFollow = checked.isLink ? 0 : O_NOFOLLOW;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | noFollow));
    if (!fd.valid()) {
        if (errno == ELOOP)
            throw Replaced(path); // a link where the check found none
        throw FileFailure(FailedStep::Read, path, errno);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        throw FileFailure(FailedStep::Read, path, errno);
    if (status.st_dev != checked.device || status.st_ino != checked.inode)
        throw Replaced(path);
    return fd;
}

} // namespace

InputFile::InputFile(CheckedInput &checked, const std::string &directoryPrefix)
    : m_checked(checked),
      m_directoryPrefix(directoryPrefix),
      m_fd(checked.fd.valid() ? std::move(checked.fd) : Reopen(checked, directoryPrefix + *checked.name))
{
}

std::size_t InputFile::read(char *buffer, std::size_t capacity)
{
    // Once the file has given its checked size, it is at its end if it is
    // unchanged: one read more would only find that out. A file that
    // reports no size is read to its end all the same, so a pseudo-file
    // with text but no size fails as changed instead of reading as empty.
    if (!m_ended && m_bytesRead == m_checked.size && m_checked.size != 0) {
        confirmUnchanged();
        m_ended = true;
    }
    if (m_ended)
        return 0;

    const std::size_t count = readSome(buffer, capacity);
    m_bytesRead += count;
    if (m_bytesRead > m_checked.size) // grown, perhaps appended to as it is read
        throw Changed(path());
    if (count == 0) {
        confirmUnchanged();
        m_ended = true;
    }
    return count;
}

std::size_t InputFile::readSome(char *buffer, std::size_t capacity)
{
    for (;;) {
        const ssize_t count = ::read(m_fd.get(), buffer, capacity);
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno == EAGAIN && !m_blocking) {
            // The check opened the file without blocking, which regular
            // files ignore but some file systems honour: from now on wait.
            if (::fcntl(m_fd.get(), F_SETFL, 0) != 0)
                throw FileFailure(FailedStep::Read, path(), errno);
            m_blocking = true;
        } else if (errno != EINTR) {
            throw FileFailure(FailedStep::Read, path(), errno);
        }
    }
}

// At the end of the file: it must have given all of its checked size and
// still have that size and modification time, else it was cut short or
// written to while it was read.
void InputFile::confirmUnchanged() const
{
    if (m_bytesRead != m_checked.size)
        throw Changed(path());
    struct stat status {};
    if (::fstat(m_fd.get(), &status) != 0)
        throw FileFailure(FailedStep::Read, path(), errno);
    if (static_cast<std::uint64_t>(status.st_size) != m_checked.size
        || status.st_mtim.tv_sec != m_checked.modified.tv_sec
        || status.st_mtim.tv_nsec != m_checked.modified.tv_nsec)
        throw Changed(path());
}

std::size_t InputFile::readAt(char *buffer, std::size_t capacity, std::uint64_t offset)
{
    for (;;) {
        const ssize_t count = ::pread(m_fd.get(), buffer, capacity, static_cast<off_t>(offset));
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno != EINTR)
            throw FileFailure(FailedStep::Read, path(), errno);
    }
}

} // namespace quorvel
