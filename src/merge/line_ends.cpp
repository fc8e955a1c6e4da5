#include "merge/line_ends.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace quorvel {

namespace {

constexpr std::ptrdiff_t kChunkSize = 64;

// Whether the chunk [q, q + kChunkSize) holds a CR or LF outside a CR LF
// pair. Reads q[-1] and q[kChunkSize]. Written without branches so that the
// compiler turns it into vector instructions: the whole check of a clean
// CR LF file is this loop.
bool ChunkHasIrregularLineEnd(const char *q)
{
    unsigned char irregular = 0;
    for (std::ptrdiff_t i = 0; i < kChunkSize; ++i) {
        const unsigned char loneCr = (q[i] == '\r') & (q[i + 1] != '\n');
        const unsigned char loneLf = (q[i] == '\n') & (q[i - 1] != '\r');
        irregular |= loneCr | loneLf;
    }
    return irregular != 0;
}

// The first chunk at or after q, with at least kChunkSize bytes before end,
// that holds an irregular line end; or where too few bytes remain. Built
// for AVX2 as well as for the baseline, the faster picked at load time.
__attribute__((target_clones("avx2", "default")))
const char *SkipCleanChunks(const char *q, const char *end)
{
    while (end - q > kChunkSize && !ChunkHasIrregularLineEnd(q))
        q += kChunkSize;
    return q;
}

} // namespace

const char *LineEndFinder::next(const char *from)
{
    if (nextCr_ == nullptr || nextCr_ < from)
        nextCr_ = find(from, '\r');
    if (nextLf_ == nullptr || nextLf_ < from)
        nextLf_ = find(from, '\n');
    return std::min(nextCr_, nextLf_);
}

const char *LineEndFinder::find(const char *from, char c) const
{
    const void *found = std::memchr(from, c, static_cast<std::size_t>(end_ - from));
    return found ? static_cast<const char *>(found) : end_;
}

const char *IrregularLineEndFinder::next(const char *from)
{
    const char *q = from;
    for (;;) {
        // Clean chunks are passed over whole: in a CR LF file that is nearly
        // everything. The chunk test reads q[-1], so it starts after `from`.
        if (q > from)
            q = SkipCleanChunks(q, end_);
        const char *lineEnd = lineEnds_.next(q);
        if (lineEnd == end_)
            return end_;
        if (*lineEnd == '\n') {
            // The clean-chunk skip may stop between the two halves of a
            // CR LF pair, so a LF's partner can lie before q: look at the
            // byte before it, as far back as `from`.
            const bool secondHalf = lineEnd > from && lineEnd[-1] == '\r';
            if (!secondHalf)
                return lineEnd;
            q = lineEnd + 1;
            continue;
        }
        const bool firstHalf = lineEnd + 1 < end_ && lineEnd[1] == '\n';
        if (!firstHalf)
            return lineEnd;
        q = lineEnd + 2;
    }
}

} // namespace quorvel
