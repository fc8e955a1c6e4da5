#include "merge/merged_file.h"

#include "merge/merge_failure.h"
#include "merge/merged_file_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorvel {

MergedFile::MergedFile(std::unique_ptr<OutputWay> way, std::string directory, int number,
                       const OutputCalls &calls)
    : way_(std::move(way)),
      directory_(std::move(directory)),
      number_(number),
      calls_(calls),
      MergedFilePath_(MergedFileCandidate(directory_, number_)),
      buffer_(new char[kBufferSize])
{
    struct stat status {};
    if (::fstat(way_->fd(), &status) == 0) {
        device_ = status.st_dev;
        inode_ = status.st_ino;
    }
}

MergedFile::~MergedFile()
{
    if (!complete_)
        way_->discard();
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
        const ssize_t written = ::write(way_->fd(), data, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileFailure("write", MergedFilePath_, errno);
        }
        data += written;
        length -= static_cast<std::size_t>(written);
        written_ += static_cast<std::uint64_t>(written);
    }
    writeBehind();
}

void MergedFile::writeBehind()
{
    // Each full window goes to the disk as soon as it is written, while the
    // merge writes on; only windows further behind than a few are waited
    // for. The flush at the end then waits for little, and the written
    // pages never pile up in memory. Only a speed-up: a refusal here is
    // left to the flush to report.
    if (written_ - windowStart_ < kWriteBehindWindow)
        return;
    calls_.writeBehind(way_->fd(), windowStart_, written_ - windowStart_, false);
    windowStart_ = written_;
    constexpr std::uint64_t inFlight = kWindowsInFlight * kWriteBehindWindow;
    if (windowStart_ > waitedUpTo_ + inFlight) {
        const std::uint64_t upTo = windowStart_ - inFlight;
        calls_.writeBehind(way_->fd(), waitedUpTo_, upTo - waitedUpTo_, true);
        waitedUpTo_ = upTo;
    }
}

void MergedFile::close()
{
    flush();
    if (calls_.syncData(way_->fd()) != 0)
        throw FileFailure("write", MergedFilePath_, errno);
    MergedFilePath_ = way_->name(number_);
    if (calls_.syncDirectory(directory_.c_str()) != 0) {
        // The name might not survive a power cut: the merge has failed.
        const int reason = errno;
        ::unlink(MergedFilePath_.c_str());
        throw FileFailure("write", MergedFilePath_, reason);
    }
    complete_ = true;
}

} // namespace quorvel
