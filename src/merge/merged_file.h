#pragma once

#include "merge/unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace quorvel {

// The output file of one merge, open for buffered writing. Until close()
// has succeeded it is incomplete: destroying it then closes and deletes it,
// so a failed merge leaves nothing behind.
class MergedFile {
public:
    MergedFile(UniqueFd fd, std::string path);
    MergedFile(const MergedFile &) = delete;
    MergedFile &operator=(const MergedFile &) = delete;
    ~MergedFile();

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

    // Writes what is buffered and closes; the file is complete afterwards.
    // Throws MergeFailure when a write or the close fails.
    void close();

    // The inode of the open file, to recognise it among the inputs.
    std::uint64_t device() const { return device_; }
    std::uint64_t inode() const { return inode_; }

private:
    static constexpr std::size_t kBufferSize = 256 * 1024;

    void writeThrough(const char *data, std::size_t length);
    void flush();
    void writeAll(const char *data, std::size_t length);

    UniqueFd fd_;
    std::string MergedFilePath_;
    std::unique_ptr<char[]> buffer_;
    std::size_t buffered_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    bool complete_ = false;
};

} // namespace quorvel
