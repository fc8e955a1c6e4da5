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

} // namespace

const char *FindIrregularLineEnd(const char *from, const char *end)
{
    const auto irregularAt = [from, end](const char *q) {
        if (*q == '\r')
            return q + 1 == end || q[1] != '\n';
        if (*q == '\n')
            return q == from || q[-1] != '\r';
        return false;
    };
    if (from == end || irregularAt(from))
        return from;
    const char *q = from + 1;
    while (end - q > kChunkSize && !ChunkHasIrregularLineEnd(q))
        q += kChunkSize;
    for (; q < end; ++q) {
        if (irregularAt(q))
            return q;
    }
    return end;
}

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

} // namespace quorvel
