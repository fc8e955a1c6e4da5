#pragma once

#include "merge/output_calls.h"
#include "merge/output_way.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace quorvel {

// The output file of one merge, open for buffered writing. Until close()
// has succeeded it is incomplete: destroying it then closes and deletes it,
// so a failed merge leaves nothing behind. Unless written directly, it has
// no name of the form "merged fileN.txt" before close(), so a merge killed
// on the way leaves no file that looks finished; and it gets that name
// only once its data is on disk, so after a power cut the name never
// points at missing data.
class MergedFile {
public:
    // `way` is where the bytes go and how the file gets its name; `number`
    // is the lowest free number when the file was opened.
    MergedFile(std::unique_ptr<OutputWay> way, std::string directory, int number,
               const OutputCalls &calls);
    MergedFile(const MergedFile &) = delete;
    MergedFile &operator=(const MergedFile &) = delete;
    ~MergedFile();

    // The name the file takes: before close() the name it is expected to
    // take, after it the name it has.
    const std::string &MergedFilePath() const { return MergedFilePath_; }

    // Bytes handed to write() so far, buffered or not.
    std::uint64_t size() const { return size_; }

    // Throws MergeFailure ("Cannot write ...") when the system refuses.
    // The common case, room in the buffer, is inline: it runs once per line.
    void write(const char *data, std::size_t length)
    {
        if (length > kBufferSize - buffered_)
            return writeThrough(data, length);
        std::memcpy(buffer_.get() + buffered_, data, length);
        buffered_ += length;
        size_ += length;
    }

    void writeLineEnd() { write("\r\n", 2); }

    // `length` bytes of a line, then CR LF.
    void writeLine(const char *data, std::size_t length)
    {
        if (length + 2 > kBufferSize - buffered_) {
            write(data, length);
            return writeLineEnd();
        }
        char *to = buffer_.get() + buffered_;
        std::memcpy(to, data, length);
        to[length] = '\r';
        to[length + 1] = '\n';
        buffered_ += length + 2;
        size_ += length + 2;
    }

    // Writes what is buffered, waits until the data is on disk, closes,
    // gives the file its name (the lowest free number from the one it was
    // opened with, moving on when a name is taken meanwhile), and waits
    // until the directory entry is on disk too. The file is complete
    // afterwards. Throws MergeFailure when a write, a flush, the close or
    // the naming fails.
    void close();

    // The inode of the open file, to recognise it among the inputs.
    std::uint64_t device() const { return device_; }
    std::uint64_t inode() const { return inode_; }

private:
    static constexpr std::size_t kBufferSize = 256 * 1024;
    // Written bytes the disk is asked to take while the merge goes on, and
    // how many such windows may be on their way before the merge waits.
    static constexpr std::uint64_t kWriteBehindWindow = 8 * 1024 * 1024;
    static constexpr std::uint64_t kWindowsInFlight = 4;

    void writeThrough(const char *data, std::size_t length);
    void flush();
    void writeAll(const char *data, std::size_t length);
    void writeBehind();

    std::unique_ptr<OutputWay> way_;
    std::string directory_;
    int number_;
    const OutputCalls &calls_;
    std::string MergedFilePath_;
    std::unique_ptr<char[]> buffer_;
    std::size_t buffered_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t written_ = 0;          // bytes handed to the system
    std::uint64_t windowStart_ = 0;      // the first byte not yet sent to disk
    std::uint64_t waitedUpTo_ = 0;       // bytes known to be on disk
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    bool complete_ = false;
};

} // namespace quorvel
