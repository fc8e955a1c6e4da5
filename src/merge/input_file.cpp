#include "merge/input_file.h"

#include "merge/merge_failure.h"
#include "merge/merged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quorvel {

InputFile::InputFile(std::string path, const MergedFile &output)
    : path_(std::move(path)), fd_(::open(path_.c_str(), O_RDONLY | O_CLOEXEC))
{
    if (!fd_.valid())
        throw FileFailure("read", path_, errno);
    struct stat status {};
    if (::fstat(fd_.get(), &status) != 0)
        throw FileFailure("read", path_, errno);
    if (status.st_dev == output.device() && status.st_ino == output.inode())
        throw MergeFailure("Cannot read " + path_ + ": it is the merged file being written");
}

std::size_t InputFile::read(char *buffer, std::size_t capacity)
{
    for (;;) {
        const ssize_t count = ::read(fd_.get(), buffer, capacity);
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno != EINTR)
            throw FileFailure("read", path_, errno);
    }
}

std::size_t InputFile::readAt(char *buffer, std::size_t capacity, std::uint64_t offset)
{
    for (;;) {
        const ssize_t count = ::pread(fd_.get(), buffer, capacity, static_cast<off_t>(offset));
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno != EINTR)
            throw FileFailure("read", path_, errno);
    }
}

} // namespace quorvel
