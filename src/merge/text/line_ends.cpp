#include "merge/text/line_ends.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace quorvel {

const char *LineEndFinder::next(const char *from)
{
    if (m_nextCr == nullptr || m_nextCr < from)
        m_nextCr = find(from, '\r');
    if (m_nextLf == nullptr || m_nextLf < from)
        m_nextLf = find(from, '\n');
    return std::min(m_nextCr, m_nextLf);
}

const char *LineEndFinder::find(const char *from, char c) const
{
    const void *found = std::memchr(from, c, static_cast<std::size_t>(m_end - from));
    return found ? static_cast<const char *>(found) : m_end;
}

namespace {

constexpr std::ptrdiff_t kChunkSize = 64;

// Bit i stands for byte i of a 64-byte chunk.
struct ChunkBits {
    std::uint64_t cr;
    std::uint64_t lf;
};

// Writes the 64 bytes at q with the line ends of `irregular` as CR LF, a
// piece between line ends at a time.
inline char *ExpandPieces(const char *q, std::uint64_t irregular, char *to)
{
    const char *piece = q;
    for (; irregular != 0; irregular &= irregular - 1) {
        const char *lineEnd = q + __builtin_ctzll(irregular);
        std::memcpy(to, piece, static_cast<std::size_t>(lineEnd - piece));
        to += lineEnd - piece;
        to[0] = '\r';
        to[1] = '\n';
        to += 2;
        piece = lineEnd + 1;
    }
    std::memcpy(to, piece, static_cast<std::size_t>(q + kChunkSize - piece));
    return to + (q + kChunkSize - piece);
}

// Writes the 64 bytes at q without the CRs of `paired` and with those of
// `lone` as LF, a piece between CRs at a time.
inline char *ContractPieces(const char *q, std::uint64_t paired, std::uint64_t lone, char *to)
{
    const char *piece = q;
    for (std::uint64_t cr = paired | lone; cr != 0; cr &= cr - 1) {
        const int at = __builtin_ctzll(cr);
        const char *lineEnd = q + at;
        std::memcpy(to, piece, static_cast<std::size_t>(lineEnd - piece));
        to += lineEnd - piece;
        if (lone >> at & 1u)
            *to++ = '\n';
        piece = lineEnd + 1;
    }
    std::memcpy(to, piece, static_cast<std::size_t>(q + kChunkSize - piece));
    return to + (q + kChunkSize - piece);
}

// Plain C++: the version every processor runs.
struct PortableScan {
    static char *expand(const char *q, std::uint64_t irregular, char *to)
    {
        return ExpandPieces(q, irregular, to);
    }

    static char *contract(const char *q, std::uint64_t paired, std::uint64_t lone, char *to)
    {
        return ContractPieces(q, paired, lone, to);
    }

    static ChunkBits bits(const char *q)
    {
        ChunkBits found{0, 0};
        for (int i = 0; i < kChunkSize; ++i) {
            found.cr |= std::uint64_t{q[i] == '\r'} << i;
            found.lf |= std::uint64_t{q[i] == '\n'} << i;
        }
        return found;
    }
};

#if defined(__x86_64__)

// For each pattern of line ends in eight bytes (bit i: byte i is one), the
// shuffle that writes the eight bytes with each of those line ends as CR LF:
// index i picks byte i, 8 and 9 pick the CR and LF placed after the eight
// bytes, 0x80 writes a zero past the end.
using Expansions = std::array<std::array<std::uint8_t, 16>, 256>;

constexpr Expansions MakeExpansions()
{
    Expansions table{};
    for (unsigned pattern = 0; pattern < 256; ++pattern) {
        std::uint8_t at = 0;
        for (std::uint8_t i = 0; i < 8; ++i) {
            if (pattern >> i & 1u) {
                table[pattern][at++] = 8;
                table[pattern][at++] = 9;
            } else {
                table[pattern][at++] = i;
            }
        }
        while (at < 16)
            table[pattern][at++] = 0x80;
    }
    return table;
}

alignas(16) constexpr Expansions kExpansions = MakeExpansions();

// For each pattern of dropped bytes in eight (bit i: byte i goes), the
// shuffle that writes the kept bytes in their order, then zeros.
constexpr Expansions MakeContractions()
{
    Expansions table{};
    for (unsigned pattern = 0; pattern < 256; ++pattern) {
        std::uint8_t at = 0;
        for (std::uint8_t i = 0; i < 8; ++i)
            if ((pattern >> i & 1u) == 0)
                table[pattern][at++] = i;
        while (at < 16)
            table[pattern][at++] = 0x80;
    }
    return table;
}

alignas(16) constexpr Expansions kContractions = MakeContractions();

// AVX2 with POPCNT: every processor with the one has the other.
#define QUORVEL_AVX2 __attribute__((target("avx2,popcnt")))

// SSE2 is part of every x86-64 processor.
struct Sse2Scan {
    static char *expand(const char *q, std::uint64_t irregular, char *to)
    {
        return ExpandPieces(q, irregular, to);
    }

    static char *contract(const char *q, std::uint64_t paired, std::uint64_t lone, char *to)
    {
        return ContractPieces(q, paired, lone, to);
    }

    static std::uint64_t bitsOf(const char *q, __m128i c)
    {
        std::uint64_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(q + 16 * i));
            const auto found = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, c)));
            bits |= std::uint64_t{found} << (16 * i);
        }
        return bits;
    }

    static ChunkBits bits(const char *q)
    {
        return {bitsOf(q, _mm_set1_epi8('\r')), bitsOf(q, _mm_set1_epi8('\n'))};
    }
};

struct Avx2Scan {
    QUORVEL_AVX2 static std::uint64_t bitsOf(const char *q, char c)
    {
        const __m256i wanted = _mm256_set1_epi8(c);
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(q));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(q + 32));
        const auto lowBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted)));
        const auto highBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted)));
        return std::uint64_t{highBits} << 32 | lowBits;
    }

    QUORVEL_AVX2 static ChunkBits bits(const char *q)
    {
        return {bitsOf(q, '\r'), bitsOf(q, '\n')};
    }

    // Writes the 64 bytes at q with the line ends of `irregular` as CR LF,
    // eight bytes at a time without a branch: a byte shuffle picks, for each
    // pattern of line ends in eight bytes, the bytes and the CR LF pairs in
    // their order. Each group's place is counted from the line ends before
    // it, not from the group before, so the eight do not wait on each other.
    // Writes up to 8 bytes past what it returns.
    QUORVEL_AVX2 static char *expand(const char *q, std::uint64_t irregular, char *to)
    {
        const __m128i crLf = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, '\r', '\n', 0, 0, 0, 0, 0, 0);
        for (int group = 0; group < 8; ++group) {
            const auto pattern = static_cast<unsigned>(irregular >> (8 * group) & 0xFF);
            const std::uint64_t before = irregular & ((std::uint64_t{1} << (8 * group)) - 1);
            const __m128i bytes = _mm_or_si128(
                _mm_loadl_epi64(reinterpret_cast<const __m128i *>(q + 8 * group)), crLf);
            const __m128i order =
                _mm_load_si128(reinterpret_cast<const __m128i *>(kExpansions[pattern].data()));
            char *at = to + 8 * group + __builtin_popcountll(before);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(at), _mm_shuffle_epi8(bytes, order));
        }
        return to + kChunkSize + __builtin_popcountll(irregular);
    }

    // Writes the 64 bytes at q without the CRs of `paired` and with those of
    // `lone` as LF: a byte shuffle per eight bytes leaves the paired CRs out,
    // each group placed by the drops before it; the lone CRs, rare, are then
    // overwritten one by one. Writes up to 16 bytes past what it returns.
    QUORVEL_AVX2 static char *contract(const char *q, std::uint64_t paired, std::uint64_t lone,
                                       char *to)
    {
        for (int group = 0; group < 8; ++group) {
            const auto pattern = static_cast<unsigned>(paired >> (8 * group) & 0xFF);
            const std::uint64_t before = paired & ((std::uint64_t{1} << (8 * group)) - 1);
            const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(q + 8 * group));
            const __m128i order =
                _mm_load_si128(reinterpret_cast<const __m128i *>(kContractions[pattern].data()));
            char *at = to + 8 * group - __builtin_popcountll(before);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(at), _mm_shuffle_epi8(bytes, order));
        }
        for (; lone != 0; lone &= lone - 1) {
            const int at = __builtin_ctzll(lone);
            to[at - __builtin_popcountll(paired & ((std::uint64_t{1} << at) - 1))] = '\n';
        }
        return to + kChunkSize - __builtin_popcountll(paired);
    }
};

#endif

// The bits of the line ends that must change, given whether the byte before
// the chunk is a CR and whether the byte after it is a LF.
inline std::uint64_t IrregularBits(ChunkBits bits, std::uint64_t crBefore, std::uint64_t lfAfter)
{
    return (bits.lf & ~(bits.cr << 1 | crBefore)) | (bits.cr & ~(bits.lf >> 1 | lfAfter << 63));
}

// Calls visit(lineEnd) for each line end of [from, end) that must change,
// in order, until visit returns false. `crBefore` tells whether the byte
// before `from` is a CR to be taken as the partner of a LF at `from`.
template <class Scan, class Visit>
[[gnu::always_inline]] inline void ForEachIrregularLineEnd(const char *from, const char *end,
                                                           std::uint64_t crBefore, Visit &&visit)
{
    const char *q = from;
    for (; end - q >= kChunkSize; q += kChunkSize) {
        const ChunkBits bits = Scan::bits(q);
        const std::uint64_t lfAfter = end - q > kChunkSize && q[kChunkSize] == '\n';
        std::uint64_t irregular = IrregularBits(bits, crBefore, lfAfter);
        crBefore = bits.cr >> 63;
        for (; irregular != 0; irregular &= irregular - 1)
            if (!visit(q + __builtin_ctzll(irregular)))
                return;
    }
    if (q == end)
        return;
    // The last, partial chunk, padded with bytes that are no line end.
    char tail[kChunkSize] = {};
    std::memcpy(tail, q, static_cast<std::size_t>(end - q));
    for (std::uint64_t irregular = IrregularBits(Scan::bits(tail), crBefore, 0); irregular != 0;
         irregular &= irregular - 1)
        if (!visit(q + __builtin_ctzll(irregular)))
            return;
}

template <class Scan>
[[gnu::always_inline]] inline const char *FindWith(const char *from, const char *end)
{
    const char *found = end;
    ForEachIrregularLineEnd<Scan>(from, end, 0, [&found](const char *lineEnd) {
        found = lineEnd;
        return false;
    });
    return found;
}

// The copy goes a chunk at a time, each chunk written whole with its line
// ends expanded, so its cost does not depend on how long the lines are.
template <class Scan>
[[gnu::always_inline]] inline char *CopyWith(const char *from, const char *end, char *to)
{
    const char *q = from;
    std::uint64_t crBefore = 0;
    for (; end - q >= kChunkSize; q += kChunkSize) {
        const ChunkBits bits = Scan::bits(q);
        const std::uint64_t lfAfter = end - q > kChunkSize && q[kChunkSize] == '\n';
        const std::uint64_t irregular = IrregularBits(bits, crBefore, lfAfter);
        crBefore = bits.cr >> 63;
        to = Scan::expand(q, irregular, to);
    }
    if (q == end)
        return to;
    // The last, partial chunk, padded with bytes that are no line end; only
    // its own bytes and their CR LF pairs count.
    char tail[kChunkSize] = {};
    const auto rest = end - q;
    std::memcpy(tail, q, static_cast<std::size_t>(rest));
    const std::uint64_t irregular = IrregularBits(Scan::bits(tail), crBefore, 0);
    Scan::expand(tail, irregular, to);
    return to + rest + __builtin_popcountll(irregular);
}

// The CRs of a chunk that have a LF after them (dropped) and the others
// (written as LF).
struct CarriageReturns {
    std::uint64_t paired;
    std::uint64_t lone;
};

inline CarriageReturns CarriageReturnsOf(ChunkBits bits, std::uint64_t lfAfter)
{
    const std::uint64_t paired = bits.cr & (bits.lf >> 1 | lfAfter << 63);
    return {paired, bits.cr & ~paired};
}

// Like CopyWith, a chunk at a time; a chunk without a CR is copied whole.
template <class Scan>
[[gnu::always_inline]] inline char *CopyLfWith(const char *from, const char *end, char *to)
{
    const char *q = from;
    for (; end - q >= kChunkSize; q += kChunkSize) {
        const ChunkBits bits = Scan::bits(q);
        if (bits.cr == 0) {
            std::memcpy(to, q, kChunkSize);
            to += kChunkSize;
            continue;
        }
        const std::uint64_t lfAfter = end - q > kChunkSize && q[kChunkSize] == '\n';
        const CarriageReturns crs = CarriageReturnsOf(bits, lfAfter);
        to = Scan::contract(q, crs.paired, crs.lone, to);
    }
    if (q == end)
        return to;
    char tail[kChunkSize] = {};
    const auto rest = end - q;
    std::memcpy(tail, q, static_cast<std::size_t>(rest));
    const CarriageReturns crs = CarriageReturnsOf(Scan::bits(tail), 0);
    Scan::contract(tail, crs.paired, crs.lone, to);
    return to + rest - __builtin_popcountll(crs.paired);
}

#if defined(__x86_64__)

QUORVEL_AVX2 char *CopyLfAvx2(const char *from, const char *end, char *to)
{
    return CopyLfWith<Avx2Scan>(from, end, to);
}

QUORVEL_AVX2 const char *FindAvx2(const char *from, const char *end)
{
    return FindWith<Avx2Scan>(from, end);
}

QUORVEL_AVX2 char *CopyAvx2(const char *from, const char *end, char *to)
{
    return CopyWith<Avx2Scan>(from, end, to);
}

#endif

} // namespace

const char *FindIrregularLineEnd(const char *from, const char *end, InstructionSet set)
{
    switch (set) {
#if defined(__x86_64__)
    case InstructionSet::Avx2:
        return FindAvx2(from, end);
    case InstructionSet::Sse2:
        return FindWith<Sse2Scan>(from, end);
#endif
    default:
        return FindWith<PortableScan>(from, end);
    }
}

char *CopyWithCrLf(const char *from, const char *end, char *to, InstructionSet set)
{
    switch (set) {
#if defined(__x86_64__)
    case InstructionSet::Avx2:
        return CopyAvx2(from, end, to);
    case InstructionSet::Sse2:
        return CopyWith<Sse2Scan>(from, end, to);
#endif
    default:
        return CopyWith<PortableScan>(from, end, to);
    }
}

char *CopyWithLf(const char *from, const char *end, char *to, InstructionSet set)
{
    switch (set) {
#if defined(__x86_64__)
    case InstructionSet::Avx2:
        return CopyLfAvx2(from, end, to);
    case InstructionSet::Sse2:
        return CopyLfWith<Sse2Scan>(from, end, to);
#endif
    default:
        return CopyLfWith<PortableScan>(from, end, to);
    }
}

} // namespace quorvel
