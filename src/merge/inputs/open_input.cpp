#include "merge/inputs/open_input.h"

#include "merge/base/merge_failure.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quorvel {

InputOpener::InputOpener(const CheckedInputs &inputs)
    : m_inputs(inputs), m_folders(inputs.directory.get())
{
}

UniqueFd InputOpener::reopen(const CheckedInput &checked)
{
    const auto path = [this, &checked] { return m_inputs.directoryPrefix + *checked.name; };
    const auto replaced = [&path] {
        return FileFailure(FailedStep::Read, path(), FailureCause::Replaced);
    };
    // O_NONBLOCK until it is known to be the same regular file: a pipe put
    // in its place must not hold the merge.
    const int noFollow = checked.isLink ? 0 : O_NOFOLLOW;
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | noFollow;
    UniqueFd fd;
    if (m_inputs.directory.valid()) {
        const EntryFolders::Place place = m_folders.find(*checked.name);
        if (place.throughLink)
            throw replaced(); // a link to a folder where the check found a folder
        if (!place.found())
            throw FileFailure(FailedStep::Read, path(), place.error);
        fd.reset(::openat(place.folderFd, place.name.data(), flags)); // ends in the name's NUL
    } else {
        // The check found the directory's path of another form, and names
        // in it only: it opened them by their paths, and so does this.
        fd.reset(::open(path().c_str(), flags));
    }
    if (!fd.valid()) {
        if (errno == ELOOP)
            throw replaced(); // a link where the check found none
        throw FileFailure(FailedStep::Read, path(), errno);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        throw FileFailure(FailedStep::Read, path(), errno);
    if (status.st_dev != checked.device || status.st_ino != checked.inode)
        throw replaced();
    return fd;
}

OpenInput::OpenInput(const CheckedInput &checked, const std::string &directoryPrefix,
                     InputOpener &opener)
    : m_checked(checked), m_directoryPrefix(directoryPrefix)
{
    if (!checked.fd.valid())
        m_reopened = opener.reopen(checked);
    m_fd = checked.fd.valid() ? checked.fd.get() : m_reopened.get();
}

std::size_t OpenInput::readAt(char *buffer, std::size_t capacity, std::uint64_t offset)
{
    std::size_t done = 0;
    while (done < capacity) {
        const ssize_t count =
            ::pread(m_fd, buffer + done, capacity - done, static_cast<off_t>(offset + done));
        if (count > 0) {
            done += static_cast<std::size_t>(count);
        } else if (count == 0) {
            break; // the end of the file
        } else if (errno == EAGAIN && !m_blocking) {
            // Opened without blocking, which regular files ignore but some
            // file systems honour: from now on wait.
            if (::fcntl(m_fd, F_SETFL, 0) != 0)
                throw FileFailure(FailedStep::Read, path(), errno);
            m_blocking = true;
        } else if (errno != EINTR) {
            throw FileFailure(FailedStep::Read, path(), errno);
        }
    }
    return done;
}

} // namespace quorvel
