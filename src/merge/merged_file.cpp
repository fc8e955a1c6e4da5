#include "merge/merged_file.h"

#include "merge/merge_failure.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvel {

MergedFile::MergedFile(UniqueFd fd, std::string path)
    : fd_(std::move(fd)),
      MergedFilePath_(std::move(path)),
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
    fd_.reset();
    ::unlink(MergedFilePath_.c_str());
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

void MergedFile::close()
{
    flush();
    // The descriptor is gone after close() whatever it returns, so it must
    // not be closed a second time.
    if (::close(fd_.release()) != 0)
        throw FileFailure("write", MergedFilePath_, errno);
    complete_ = true;
}

} // namespace quorvel
