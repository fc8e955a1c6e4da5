#include "merge/output/merged_file.h"

#include "merge/base/merge_failure.h"
#include "merge/output/merged_file_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

namespace quorvel {

namespace {

// Where the directory held open as `directory` is now: `named` while that
// path still leads to it; else, when it was renamed or moved while the merge
// ran, the path the system knows it by now. `named` when that path is
// unknown or leads elsewhere (a directory deleted, or outside this process's
// view of the file system).
std::string PresentDirectory(int directory, const std::string &named)
{
    struct stat held {};
    if (::fstat(directory, &held) != 0)
        return named;
    const auto leadsThere = [&held](const std::string &path) {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 && status.st_dev == held.st_dev
               && status.st_ino == held.st_ino;
    };
    if (leadsThere(named))
        return named;
    const std::string link = "/proc/self/fd/" + std::to_string(directory);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target || target[0] != '/')
        return named;
    std::string present(target, static_cast<std::size_t>(length));
    return leadsThere(present) ? present : named;
}

} // namespace

MergedFile::MergedFile(UniqueFd directory, std::unique_ptr<OutputWay> way, OutputPlace place,
                       int number, const OutputCalls &calls)
    : m_directory(std::move(directory)),
      m_way(std::move(way)),
      m_place(std::move(place)),
      m_number(number),
      m_calls(calls),
      MergedFilePath_(MergedFileCandidate(m_place, m_number)),
      m_buffer(new char[kBufferSize])
{
    rememberInode();
}

MergedFile::MergedFile(std::unique_ptr<OutputWay> stream)
    : m_way(std::move(stream)),
      m_number(kFirstMergedFileNumber),
      m_calls(SystemOutputCalls()),
      m_buffer(new char[kBufferSize]),
      m_toStandardOutput(true)
{
    // A shell may have opened one of the inputs as standard output.
    rememberInode();
}

void MergedFile::rememberInode()
{
    struct stat status {};
    if (::fstat(m_way->fd(), &status) == 0) {
        m_device = status.st_dev;
        m_inode = status.st_ino;
    }
}

MergedFile::~MergedFile()
{
    if (!m_complete)
        m_way->discard();
}

void MergedFile::writeThrough(const char *data, std::size_t length)
{
    m_size += length;
    flush();
    // A long run goes out directly; copying it through the buffer gains nothing.
    if (length >= kBufferSize) {
        writeAll(data, length);
        return;
    }
    std::memcpy(m_buffer.get(), data, length);
    m_buffered = length;
}

void MergedFile::flush()
{
    writeAll(m_buffer.get(), m_buffered);
    m_buffered = 0;
}

void MergedFile::writeAll(const char *data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(m_way->fd(), data, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileFailure(m_toStandardOutput ? FailedStep::StandardOutput : FailedStep::Write,
                              MergedFilePath_, errno);
        }
        data += written;
        length -= static_cast<std::size_t>(written);
        m_written += static_cast<std::uint64_t>(written);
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
    if (m_toStandardOutput || m_written - m_windowStart < kWriteBehindWindow)
        return;
    m_calls.writeBehind(m_way->fd(), m_windowStart, m_written - m_windowStart, false);
    m_windowStart = m_written;
    constexpr std::uint64_t inFlight = kWindowsInFlight * kWriteBehindWindow;
    if (m_windowStart > m_waitedUpTo + inFlight) {
        const std::uint64_t upTo = m_windowStart - inFlight;
        m_calls.writeBehind(m_way->fd(), m_waitedUpTo, upTo - m_waitedUpTo, true);
        m_waitedUpTo = upTo;
    }
}

void MergedFile::flushToDisk()
{
    flush();
    if (m_toStandardOutput)
        return;
    if (m_calls.syncData(m_way->fd()) != 0)
        throw FileFailure(FailedStep::Write, MergedFilePath_, errno);
}

void MergedFile::takeName()
{
    m_number = m_way->name(m_number);
    if (m_toStandardOutput) {
        m_complete = true;
        return;
    }
    // The directory may have been renamed meanwhile: the file is where the
    // descriptor leads, and the messages name that place.
    m_place.directory = PresentDirectory(m_directory.get(), m_place.directory);
    MergedFilePath_ = MergedFileCandidate(m_place, m_number);
    if (m_calls.syncDirectory(m_directory.get()) != 0) {
        // The name might not survive a power cut: the merge has failed.
        const int reason = errno;
        ::unlinkat(m_directory.get(), MergedFileName(m_place, m_number).c_str(), 0);
        throw FileFailure(FailedStep::Write, MergedFilePath_, reason);
    }
    m_complete = true;
}

} // namespace quorvel
