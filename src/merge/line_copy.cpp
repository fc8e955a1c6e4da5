#include "merge/line_copy.h"

#include "merge/input_file.h"
#include "merge/merged_file.h"

#include <algorithm>
#include <cstring>

namespace quorvel {

namespace {

constexpr char kByteOrderMark[] = {'\xEF', '\xBB', '\xBF'};
constexpr std::size_t kByteOrderMarkSize = sizeof kByteOrderMark;

bool StartsWithByteOrderMark(const char *data, std::size_t size)
{
    return size >= kByteOrderMarkSize
           && std::memcmp(data, kByteOrderMark, kByteOrderMarkSize) == 0;
}

// Finds the next CR or LF of one block. Each character has its own memchr
// cursor, searched again only once the scan has passed its last find, so
// every byte is scanned at most once per character.
class LineEndFinder {
public:
    explicit LineEndFinder(const char *end) : end_(end) {}

    const char *next(const char *from)
    {
        if (nextCr_ == nullptr || nextCr_ < from)
            nextCr_ = find(from, '\r');
        if (nextLf_ == nullptr || nextLf_ < from)
            nextLf_ = find(from, '\n');
        return std::min(nextCr_, nextLf_);
    }

private:
    const char *find(const char *from, char c) const
    {
        const void *found = std::memchr(from, c, static_cast<std::size_t>(end_ - from));
        return found ? static_cast<const char *>(found) : end_;
    }

    const char *end_;
    const char *nextCr_ = nullptr;
    const char *nextLf_ = nullptr;
};

// The copy of one file, fed block by block. Bytes that reach the output
// unchanged (line content and CR LF line ends) are gathered into runs and
// written in one piece; only other line ends and dropped lines break a run.
class LineCopier {
public:
    LineCopier(MergedFile &output, std::uint64_t dropCount, bool byteOrderMarkFirst)
        : output_(output), dropCount_(dropCount), byteOrderMarkPending_(byteOrderMarkFirst)
    {
    }

    void copyBlock(const char *p, const char *end);

    // Ends a last line that has no line end; returns the file's line count.
    std::uint64_t finish();

private:
    bool keepingLine() const { return LineNumber > dropCount_; }

    MergedFile &output_;
    const std::uint64_t dropCount_;
    std::uint64_t LineNumber = 1;     // the line being read, counted from 1
    bool lineOpen_ = false;           // some of its bytes have been read
    bool crEndedBlock_ = false;       // a LF opening the next block is its pair
    bool byteOrderMarkPending_;
};

void LineCopier::copyBlock(const char *p, const char *end)
{
    if (crEndedBlock_ && p < end && *p == '\n')
        ++p;
    crEndedBlock_ = false;

    LineEndFinder finder(end);
    const char *unchanged = p; // start of the run not yet written
    while (p < end) {
        const bool keep = keepingLine();
        if (keep && byteOrderMarkPending_) {
            output_.write(kByteOrderMark, kByteOrderMarkSize);
            byteOrderMarkPending_ = false;
        }
        const char *lineEnd = finder.next(p);
        if (lineEnd == end) { // the line goes on in the next block
            lineOpen_ = true;
            if (!keep)
                unchanged = end;
            break;
        }
        const char *next = lineEnd + 1;
        bool crLf = false;
        if (*lineEnd == '\r') {
            if (next == end)
                crEndedBlock_ = true;
            else if (*next == '\n') {
                ++next;
                crLf = true;
            }
        }
        if (!keep) {
            unchanged = next;
        } else if (!crLf) {
            output_.write(unchanged, static_cast<std::size_t>(lineEnd - unchanged));
            output_.writeLineEnd();
            unchanged = next;
        }
        ++LineNumber;
        lineOpen_ = false;
        p = next;
    }
    output_.write(unchanged, static_cast<std::size_t>(end - unchanged));
}

std::uint64_t LineCopier::finish()
{
    if (lineOpen_) {
        if (keepingLine())
            output_.writeLineEnd();
        ++LineNumber;
        lineOpen_ = false;
    }
    return LineNumber - 1;
}

} // namespace

std::uint64_t CopyLines(InputFile &input, MergedFile &output, std::uint64_t dropCount,
                        char *buffer)
{
    std::size_t count = input.readAtLeast(buffer, kBlockSize, kByteOrderMarkSize);
    const bool byteOrderMark = StartsWithByteOrderMark(buffer, count);
    LineCopier copier(output, dropCount, byteOrderMark && output.size() == 0);

    const char *begin = buffer + (byteOrderMark ? kByteOrderMarkSize : 0);
    while (count > 0) {
        copier.copyBlock(begin, buffer + count);
        count = input.read(buffer, kBlockSize);
        begin = buffer;
    }
    return copier.finish();
}

} // namespace quorvel
