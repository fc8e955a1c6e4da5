#pragma once

#include "merge/unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace quorvel {

// The output file of one merge, open for buffered writing. Until close()
// has succeeded it is incomplete: destroying it then closes and deletes it,
// so a failed merge leaves nothing behind.
class MergedFile {
public:
    MergedFile(UniqueFd fd, std::string path, int number);
    MergedFile(const MergedFile &) = delete;
    MergedFile &operator=(const MergedFile &) = delete;
    ~MergedFile();

    const std::string &MergedFilePath() const { return MergedFilePath_; }
    int MergedFileNumber() const { return MergedFileNumber_; }

    // Bytes handed to write() so far, buffered or not.
    std::uint64_t size() const { return size_; }

    // Throws MergeFailure ("Cannot write ...") when the system refuses.
    void write(const char *data, std::size_t length);
    void writeLineEnd() { write("\r\n", 2); }

    // Writes what is buffered and closes; the file is complete afterwards.
    // Throws MergeFailure when a write or the close fails.
    void close();

    // The inode of the open file, to recognise it among the inputs.
    std::uint64_t device() const { return device_; }
    std::uint64_t inode() const { return inode_; }

private:
    void flush();
    void writeAll(const char *data, std::size_t length);

    UniqueFd fd_;
    std::string MergedFilePath_;
    int MergedFileNumber_;
    std::unique_ptr<char[]> buffer_;
    std::size_t buffered_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t device_ = 0;
    std::uint64_t inode_ = 0;
    bool complete_ = false;
};

} // namespace quorvel
