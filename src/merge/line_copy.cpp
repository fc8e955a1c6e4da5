#include "merge/line_copy.h"

#include "merge/input_file.h"
#include "merge/line_ends.h"
#include "merge/merged_file.h"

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

// The copy of one file, fed block by block: first the header lines are
// read and dropped one by one, then everything after them goes out in runs,
// broken only where a line end must become CR LF.
class LineCopier {
public:
    LineCopier(MergedFile &output, std::uint64_t dropCount, bool byteOrderMarkFirst)
        : output_(output), dropCount_(dropCount), byteOrderMarkPending_(byteOrderMarkFirst)
    {
    }

    void copyBlock(const char *p, const char *end);

    // Ends a last line that has no line end; tells whether the file held a line.
    bool finish();

private:
    bool droppingLines() const { return LineNumber <= dropCount_; }
    const char *dropHeaderLines(const char *p, const char *end);
    void copyKeptLines(const char *p, const char *end);

    MergedFile &output_;
    const std::uint64_t dropCount_;
    std::uint64_t LineNumber = 1;     // the line being read, while lines are dropped
    bool heldLine_ = false;           // some byte of a line has been read
    bool lineOpen_ = false;           // the last line read has no line end yet
    bool crEndedBlock_ = false;       // a LF opening the next block is its pair
    bool byteOrderMarkPending_;
};

void LineCopier::copyBlock(const char *p, const char *end)
{
    if (crEndedBlock_ && p < end && *p == '\n')
        ++p;
    crEndedBlock_ = false;
    if (p == end)
        return;
    heldLine_ = true;
    if (droppingLines())
        p = dropHeaderLines(p, end);
    if (p < end)
        copyKeptLines(p, end);
}

// Returns where the first kept line starts, or `end`.
const char *LineCopier::dropHeaderLines(const char *p, const char *end)
{
    LineEndFinder finder(end);
    while (p < end && droppingLines()) {
        const char *lineEnd = finder.next(p);
        if (lineEnd == end) {
            lineOpen_ = true;
            return end;
        }
        p = lineEnd + 1;
        if (*lineEnd == '\r') {
            if (p == end)
                crEndedBlock_ = true;
            else if (*p == '\n')
                ++p;
        }
        lineOpen_ = false;
        ++LineNumber;
    }
    return p;
}

void LineCopier::copyKeptLines(const char *p, const char *end)
{
    if (byteOrderMarkPending_) {
        output_.write(kByteOrderMark, kByteOrderMarkSize);
        byteOrderMarkPending_ = false;
    }
    IrregularLineEndFinder finder(end);
    const char *unchanged = p; // start of the run not yet written
    for (;;) {
        const char *lineEnd = finder.next(p);
        if (lineEnd == end)
            break;
        output_.writeLine(unchanged, static_cast<std::size_t>(lineEnd - unchanged));
        p = lineEnd + 1;
        if (*lineEnd == '\r' && p == end)
            crEndedBlock_ = true;
        unchanged = p;
    }
    output_.write(unchanged, static_cast<std::size_t>(end - unchanged));
    lineOpen_ = end[-1] != '\r' && end[-1] != '\n';
}

bool LineCopier::finish()
{
    if (lineOpen_ && !droppingLines())
        output_.writeLineEnd();
    return heldLine_;
}

} // namespace

bool CopyLines(InputFile &input, MergedFile &output, std::uint64_t dropCount, char *buffer)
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
