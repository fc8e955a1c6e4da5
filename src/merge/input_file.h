#pragma once

#include "merge/unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvel {

class MergedFile;

// One selected file, open for reading while its lines are copied.
class InputFile {
public:
    // Opens `path` for reading. Throws MergeFailure ("Cannot read ...") when
    // it cannot be opened, or when it is the merged file itself, which
    // would otherwise feed the merge its own output.
    InputFile(std::string path, const MergedFile &output);

    // Reads up to `capacity` bytes; 0 means the end of the file.
    // Throws MergeFailure on a read error (a directory, an I/O error).
    std::size_t read(char *buffer, std::size_t capacity);

    // Reads up to `capacity` bytes from `offset` on, leaving the position
    // of read() where it is; 0 means the end of the file.
    std::size_t readAt(char *buffer, std::size_t capacity, std::uint64_t offset);

    const std::string &path() const { return path_; }

private:
    std::string path_;
    UniqueFd fd_;
};

} // namespace quorvel
