#pragma once

#include "merge/output/merged_file_names.h"
#include "merge/output/output_calls.h"
#include "merge/output/output_way.h"
#include "merge/base/unique_fd.h"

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
    // `directory` is the output directory, held open until the file is
    // named; `way` is where the bytes go and how the file gets its name in
    // it; `number` is the lowest free number when the file was opened.
    MergedFile(UniqueFd directory, std::unique_ptr<OutputWay> way, OutputPlace place, int number,
               const OutputCalls &calls);
    // The merged text written as it goes to `stream`, standard output, which
    // is no file of the merge's own: it takes no name, nothing is flushed to
    // disk (the reader, or the file a shell opened for it, owns the bytes),
    // and what is written stays written when the merge fails. A write that
    // fails is a failure of the step StandardOutput.
    explicit MergedFile(std::unique_ptr<OutputWay> stream);
    MergedFile(const MergedFile &) = delete;
    MergedFile &operator=(const MergedFile &) = delete;
    ~MergedFile();

    // The name the file takes: before close() the name it is expected to
    // take, after it the name it has, in its directory as that is named now
    // (renamed while the merge ran, it holds the file). Empty for standard
    // output.
    const std::string &MergedFilePath() const { return MergedFilePath_; }

    // Bytes handed to write() so far, buffered or not.
    std::uint64_t size() const { return m_size; }

    // Throws MergeFailure ("Cannot write ...") when the system refuses.
    // The common case, room in the buffer, is inline: it runs once per line.
    // Line ends are the caller's: the merge chooses them.
    void write(const char *data, std::size_t length)
    {
        if (length > kBufferSize - m_buffered)
            return writeThrough(data, length);
        std::memcpy(m_buffer.get() + m_buffered, data, length);
        m_buffered += length;
        m_size += length;
    }

    // Writes what is buffered and waits until the data is on disk (for
    // standard output, only writes it).
    void flushToDisk();

    // Gives the flushed file its name (the lowest free number from the one
    // it was opened with, moving on when a name is taken meanwhile) and
    // waits until the directory entry is on disk too. The file is complete
    // afterwards.
    void takeName();

    // Both of the above. Each throws MergeFailure when a write, a flush, the
    // close or the naming fails.
    void close()
    {
        flushToDisk();
        takeName();
    }

    // The inode of the open file, to recognise it among the inputs.
    std::uint64_t device() const { return m_device; }
    std::uint64_t inode() const { return m_inode; }

private:
    static constexpr std::size_t kBufferSize = 256 * 1024;
    // Written bytes the disk is asked to take while the merge goes on, and
    // how many such windows may be on their way before the merge waits.
    static constexpr std::uint64_t kWriteBehindWindow = 8 * 1024 * 1024;
    static constexpr std::uint64_t kWindowsInFlight = 4;

    void rememberInode();
    void writeThrough(const char *data, std::size_t length);
    void flush();
    void writeAll(const char *data, std::size_t length);
    void writeBehind();

    UniqueFd m_directory; // before m_way, which uses it until it is destroyed
    std::unique_ptr<OutputWay> m_way;
    OutputPlace m_place;
    int m_number;
    const OutputCalls &m_calls;
    std::string MergedFilePath_;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_buffered = 0;
    std::uint64_t m_size = 0;
    std::uint64_t m_written = 0;          // bytes handed to the system
    std::uint64_t m_windowStart = 0;      // the first byte not yet sent to disk
    std::uint64_t m_waitedUpTo = 0;       // bytes known to be on disk
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
    bool m_complete = false;
    const bool m_toStandardOutput = false;
};

} // namespace quorvel
