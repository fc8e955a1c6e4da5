#include "merge/merged_file.h"

#include "merge/file_search.h"
#include "merge/merge_failure.h"
#include "merge/messages.h"
#include "merge/output_naming.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvel {

namespace {

// A file system that lacks the call answers with one of these.
bool Unsupported(int reason)
{
    return reason == EINVAL || reason == ENOSYS || reason == EOPNOTSUPP || reason == EPERM;
}

} // namespace

MergedFile::MergedFile(UniqueFd fd, Naming naming, std::string directory, int number,
                       std::string writtenPath, const OutputCalls &calls)
    : fd_(std::move(fd)),
      naming_(naming),
      directory_(std::move(directory)),
      number_(number),
      writtenPath_(std::move(writtenPath)),
      calls_(calls),
      MergedFilePath_(MergedFileCandidate(directory_, number_)),
      buffer_(new char[kBufferSize])
{
    struct stat status {};
    if (::fstat(fd_.get(), &status) == 0) {
        device_ = status.st_dev;
        inode_ = status.st_ino;
    }
}

MergedFile::~MergedFile()
{
    if (complete_)
        return;
    fd_.reset(); // an unnamed file is gone with its last descriptor
    if (naming_ != Naming::Unnamed)
        ::unlink(writtenPath_.c_str());
}

void MergedFile::writeThrough(const char *data, std::size_t length)
{
    size_ += length;
    flush();
    // A long run goes out directly; copying it through the buffer gains nothing.
    if (length >= kBufferSize) {
        writeAll(data, length);
        return;
    }
    std::memcpy(buffer_.get(), data, length);
    buffered_ = length;
}

void MergedFile::flush()
{
    writeAll(buffer_.get(), buffered_);
    buffered_ = 0;
}

void MergedFile::writeAll(const char *data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd_.get(), data, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileFailure("write", MergedFilePath_, errno);
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

void MergedFile::closeDescriptor()
{
    // The descriptor is gone after close() whatever it returns, so it must
    // not be closed a second time.
    if (::close(fd_.release()) != 0)
        throw FileFailure("write", MergedFilePath_, errno);
}

void MergedFile::close()
{
    flush();
    switch (naming_) {
    case Naming::Unnamed:
        // The file exists only while it is open: it is named first.
        nameUnnamed();
        try {
            closeDescriptor();
        } catch (const MergeFailure &) {
            ::unlink(MergedFilePath_.c_str());
            throw;
        }
        break;
    case Naming::Hidden:
        closeDescriptor();
        renameHidden();
        break;
    case Naming::Direct:
        closeDescriptor();
        break;
    }
    complete_ = true;
}

void MergedFile::nameUnnamed()
{
    for (int number = number_; number <= kLastMergedFileNumber; ++number) {
        MergedFilePath_ = MergedFileCandidate(directory_, number);
        if (calls_.nameUnnamed(fd_.get(), MergedFilePath_.c_str()) == 0)
            return;
        if (errno != EEXIST)
            throw FileFailure("create", MergedFilePath_, errno);
    }
    throw MergeFailure(kNoFreeName + directory_);
}

void MergedFile::renameHidden()
{
    // A rename that cannot refuse to replace gives way to a hard link,
    // which refuses as well; a file system with neither gets the name
    // reserved by an exclusive create and the file renamed over it.
    bool canRename = true;
    bool canLink = true;
    for (int number = number_; number <= kLastMergedFileNumber;) {
        MergedFilePath_ = MergedFileCandidate(directory_, number);
        const char *from = writtenPath_.c_str();
        const char *to = MergedFilePath_.c_str();
        int result = 0;
        if (canRename) {
            result = calls_.renameNoReplace(from, to);
            if (result != 0 && Unsupported(errno)) {
                canRename = false;
                continue;
            }
        } else if (canLink) {
            result = calls_.link(from, to);
            if (result != 0 && Unsupported(errno)) {
                canLink = false;
                continue;
            }
            if (result == 0)
                ::unlink(from);
        } else {
            const int reserved = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            result = reserved < 0 ? -1 : 0;
            if (reserved >= 0)
                ::close(reserved);
            if (result == 0 && ::rename(from, to) != 0) {
                const int reason = errno;
                ::unlink(to);
                throw FileFailure("create", MergedFilePath_, reason);
            }
        }
        if (result == 0)
            return;
        if (errno != EEXIST)
            throw FileFailure("create", MergedFilePath_, errno);
        ++number;
    }
    throw MergeFailure(kNoFreeName + directory_);
}

} // namespace quorvel
