#include "merge/inputs/input_file.h"

#include "merge/inputs/entry_folders.h"
#include "merge/base/merge_failure.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// A file of a subfolder, entered as the check entered it: a link on the way
// fails with ELOOP.
UniqueFd OpenBeneath(const std::string &directoryPrefix, const std::string &name, int flags)
{
    const UniqueFd directory(::open(directoryPrefix.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid())
        return UniqueFd();
    EntryFolders folders(directory.get());
    const EntryFolders::Place place = folders.find(name);
    if (!place.found()) {
        errno = place.throughLink ? ELOOP : place.error;
        return UniqueFd();
    }
    return UniqueFd(::openat(place.folderFd, place.name.data(), flags)); // ends in the name's NUL
}

} // namespace

UniqueFd ReopenCheckedInput(const CheckedInput &checked, const std::string &directoryPrefix)
{
    const std::string path = directoryPrefix + *checked.name;
    // O_NONBLOCK until it is known to be the same regular file: a pipe put
    // in its place must not hold the merge.
    const int noFollow = checked.isLink ? 0 : O_NOFOLLOW;
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | noFollow;
    UniqueFd fd = checked.name->find('/') == std::string::npos
                      ? UniqueFd(::open(path.c_str(), flags))
                      : OpenBeneath(directoryPrefix, *checked.name, flags);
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

InputFile::InputFile(CheckedInput &checked, const std::string &directoryPrefix)
    : m_checked(checked),
      m_directoryPrefix(directoryPrefix),
      m_fd(checked.fd.valid() ? std::move(checked.fd) : ReopenCheckedInput(checked, directoryPrefix))
{
}

std::size_t InputFile::read(char *buffer, std::size_t capacity)
{
    // Once the file has given its checked size, it is at its end as far as
    // the merge goes: bytes appended since are not read.
    if (!m_ended && m_bytesRead == m_checked.size && m_checked.size != 0) {
        confirmWhole();
        m_ended = true;
    }
    if (m_ended)
        return 0;

    // A file that reports no size is read all the same, so a pseudo-file
    // with text but no size fails as changed instead of reading as empty.
    if (m_checked.size != 0)
        capacity = static_cast<std::size_t>(
            std::min<std::uint64_t>(capacity, m_checked.size - m_bytesRead));
    const std::size_t count = readSome(buffer, capacity);
    if (m_checked.size == 0 && count > 0) {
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

// At the checked size: the file must have given all of it and must not be
// shorter now, else it was cut short; at the same size it must have its
// modification time, else it was written over while it was read. A file
// longer now was appended to: what it had at the check is merged.
void InputFile::confirmWhole()
{
    if (m_bytesRead != m_checked.size)
        throw Changed(path());
    struct stat status {};
    if (::fstat(m_fd.get(), &status) != 0)
        throw FileFailure(FailedStep::Read, path(), errno);
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size < m_checked.size)
        throw Changed(path());
    if (size > m_checked.size) {
        m_grew = true;
        return;
    }
    if (status.st_mtim.tv_sec != m_checked.modified.tv_sec
        || status.st_mtim.tv_nsec != m_checked.modified.tv_nsec)
        throw Changed(path());
}

// A file empty at the check gave text: a file that has a size now was
// written to since and is merged empty, as it was; one that still reports
// none is a pseudo-file whose text the check could not see.
void InputFile::confirmGrownFromEmpty()
{
    struct stat status {};
    if (::fstat(m_fd.get(), &status) != 0)
        throw FileFailure(FailedStep::Read, path(), errno);
    if (status.st_size == 0)
        throw Changed(path());
    m_grew = true;
}

std::size_t InputFile::readAt(char *buffer, std::size_t capacity, std::uint64_t offset)
{
    // Nothing past the checked size, as read() gives nothing past it.
    if (offset >= m_checked.size)
        return 0;
    capacity = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, m_checked.size - offset));
    for (;;) {
        const ssize_t count = ::pread(m_fd.get(), buffer, capacity, static_cast<off_t>(offset));
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno != EINTR)
            throw FileFailure(FailedStep::Read, path(), errno);
    }
}

} // namespace quorvel
