/*
 * Turns groups of 16 UTF-16 or UTF-32 code units into UTF-8 for as long as a group holds only
 * units below U+0800. DecodeShortUnits picks a template by unit size and byte order, and Run picks
 * the AVX2, SSE2 or plain C++ loop. The loops share one shape: load a group, stop if a unit is too
 * large, else write ASCII directly or anything longer through WriteShortUnits. They test the same
 * limits on the same group size, so output and stopping place do not depend on the instruction
 * set. Input and output positions move together, one whole group at a time.
 */
#include "merge/text/unit_runs.h"

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace quorvel {

namespace {

using Bytes = const unsigned char *;

// One group of units below U+0800 as UTF-8: one byte below U+0080, two
// above.
template <class Unit>
char *WriteShortUnits(const Unit *units, char *to)
{
    // The caller must leave room for 32 bytes at `to`: a group may mix both lengths, and a unit
    // takes up to two bytes.
    for (std::size_t i = 0; i < kUnitGroup; ++i) {
        const std::uint32_t unit = units[i];
        if (unit < 0x80) {
            *to++ = static_cast<char>(unit);
        } else {
            // U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9. Below U+0800 the shifted part
            // has at most five bits, so it cannot run into the 0xC0 marker.
            to[0] = static_cast<char>(0xC0 | unit >> 6);
            to[1] = static_cast<char>(0x80 | (unit & 0x3F));
            to += 2;
        }
    }
    return to;
}

template <std::size_t Size, bool Little>
std::uint32_t UnitAt(Bytes b)
{
    // Two bytes fit an int after promotion; four are widened first, because a byte of 0x80 or more
    // shifted by 24 would not fit a signed int.
    if constexpr (Size == 2)
        return Little ? (b[0] | b[1] << 8) : (b[0] << 8 | b[1]);
    else
        return Little ? (std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16
                         | std::uint32_t{b[3]} << 24)
                      : (std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16
                         | std::uint32_t{b[2]} << 8 | std::uint32_t{b[3]});
}

// Plain C++: a group's units are ORed together, so one compare tells
// whether all of them are below U+0080 or below U+0800.
template <std::size_t Size, bool Little>
Bytes PortableRun(Bytes p, Bytes last, char *&to)
{
    constexpr std::size_t groupBytes = kUnitGroup * Size;
    // Needs p <= last, as a negative distance would become a huge size_t. A partial group at the
    // end is left to the caller.
    for (; static_cast<std::size_t>(last - p) >= groupBytes; p += groupBytes) {
        std::uint32_t units[kUnitGroup];
        std::uint32_t any = 0;
        for (std::size_t i = 0; i < kUnitGroup; ++i) {
            units[i] = UnitAt<Size, Little>(p + i * Size);
            any |= units[i];
        }
        // 0x800 and 0x80 are powers of two, so the OR reaches one exactly when some unit does:
        // 0x41 | 0xE9 = 0xE9, a group with two-byte units. Breaking before anything is written
        // keeps p and `to` at the start of this group.
        if (any >= 0x800)
            break;
        if (any < 0x80) {
            for (std::size_t i = 0; i < kUnitGroup; ++i)
                to[i] = static_cast<char>(units[i]);
            to += kUnitGroup;
        } else {
            to = WriteShortUnits(units, to);
        }
    }
    return p;
}

#if defined(__x86_64__)

// SSE2, part of every x86-64 processor.
template <bool Little>
__m128i LoadUtf16Sse2(Bytes p)
{
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    if constexpr (Little)
        return x;
    // The load reads units as little-endian, so big-endian bytes 00 41 arrive as 0x4100; the two
    // shifts swap them to 0x0041.
    return _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
}

template <bool Little>
__m128i LoadUtf32Sse2(Bytes p)
{
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    if constexpr (Little)
        return x;
    // Two swaps reverse four bytes: 00 00 04 16 loads as 0x16040000, becomes 0x04160000 when bytes
    // swap within 16 bits, and 0x00000416 when the halves swap.
    x = _mm_or_si128(_mm_slli_epi16(x, 8), _mm_srli_epi16(x, 8));
    return _mm_or_si128(_mm_slli_epi32(x, 16), _mm_srli_epi32(x, 16));
}

// Whether `any & mask` is zero in every byte.
bool NoneSet(__m128i any, __m128i mask)
{
    // Compares with zero and gathers one bit per byte, as SSE2 has no single test for this; 0xFFFF
    // means all 16 bytes were zero.
    const __m128i set = _mm_and_si128(any, mask);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(set, _mm_setzero_si128())) == 0xFFFF;
}

template <bool Little>
Bytes Sse2Utf16Run(Bytes p, Bytes last, char *&to)
{
    // A unit has a bit of 0xFF80 set exactly when it is 0x80 or more, and one of 0xF800 when it is
    // 0x800 or more; a surrogate such as 0xD800 meets the second and stops the run.
    const __m128i aboveAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i aboveShort = _mm_set1_epi16(static_cast<short>(0xF800));
    for (; last - p >= 32; p += 32) {
        const __m128i a = LoadUtf16Sse2<Little>(p);
        const __m128i b = LoadUtf16Sse2<Little>(p + 16);
        const __m128i any = _mm_or_si128(a, b);
        if (!NoneSet(any, aboveShort))
            break;
        if (NoneSet(any, aboveAscii)) {
            // Packing saturates to 0..255, which leaves units below 0x80 as they are, and puts a's
            // eight before b's.
            _mm_storeu_si128(reinterpret_cast<__m128i *>(to), _mm_packus_epi16(a, b));
            to += kUnitGroup;
        } else {
            // The aligned stores below need a 16-byte boundary.
            alignas(16) std::uint16_t units[kUnitGroup];
            _mm_store_si128(reinterpret_cast<__m128i *>(units), a);
            _mm_store_si128(reinterpret_cast<__m128i *>(units + 8), b);
            to = WriteShortUnits(units, to);
        }
    }
    return p;
}

template <bool Little>
Bytes Sse2Utf32Run(Bytes p, Bytes last, char *&to)
{
    const __m128i aboveAscii = _mm_set1_epi32(static_cast<int>(0xFFFFFF80));
    const __m128i aboveShort = _mm_set1_epi32(static_cast<int>(0xFFFFF800));
    for (; last - p >= 64; p += 64) {
        const __m128i a = LoadUtf32Sse2<Little>(p);
        const __m128i b = LoadUtf32Sse2<Little>(p + 16);
        const __m128i c = LoadUtf32Sse2<Little>(p + 32);
        const __m128i d = LoadUtf32Sse2<Little>(p + 48);
        const __m128i any = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d));
        if (!NoneSet(any, aboveShort))
            break;
        // Every unit fits 16 bits now, so the signed packing keeps it.
        const __m128i low = _mm_packs_epi32(a, b);
        const __m128i high = _mm_packs_epi32(c, d);
        if (NoneSet(any, aboveAscii)) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(to), _mm_packus_epi16(low, high));
            to += kUnitGroup;
        } else {
            alignas(16) std::uint16_t units[kUnitGroup];
            _mm_store_si128(reinterpret_cast<__m128i *>(units), low);
            _mm_store_si128(reinterpret_cast<__m128i *>(units + 8), high);
            to = WriteShortUnits(units, to);
        }
    }
    return p;
}

// Lets single functions use AVX2 while the rest of the file keeps the build's own target. Run
// enters them only for InstructionSet::Avx2.
#define QUORVEL_AVX2 __attribute__((target("avx2")))

template <bool Little>
QUORVEL_AVX2 __m256i LoadAvx2(Bytes p, __m256i swap)
{
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
    if constexpr (Little)
        return x;
    // Shuffles within each 128-bit half, which is why the callers' index lists repeat the same 16
    // entries. Little-endian input ignores `swap`.
    return _mm256_shuffle_epi8(x, swap);
}

// 16 units of 16 bits, each below U+0080, as 16 bytes.
QUORVEL_AVX2 void StoreAscii(__m256i units, char *to)
{
    // Packs the halves as two 128-bit registers, because a 256-bit pack works per half and would
    // need a reorder afterwards.
    const __m128i bytes =
        _mm_packus_epi16(_mm256_castsi256_si128(units), _mm256_extracti128_si256(units, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(to), bytes);
}

template <bool Little>
QUORVEL_AVX2 Bytes Avx2Utf16Run(Bytes p, Bytes last, char *&to)
{
    const __m256i swap = _mm256_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14, 1,
                                          0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
    const __m256i aboveAscii = _mm256_set1_epi16(static_cast<short>(0xFF80));
    const __m256i aboveShort = _mm256_set1_epi16(static_cast<short>(0xF800));
    for (; last - p >= 32; p += 32) {
        const __m256i units = LoadAvx2<Little>(p, swap);
        // testz gives 1 when no bit of the mask is set, so the negation means some unit is 0x800
        // or more.
        if (!_mm256_testz_si256(units, aboveShort))
            break;
        if (_mm256_testz_si256(units, aboveAscii)) {
            StoreAscii(units, to);
            to += kUnitGroup;
        } else {
            alignas(32) std::uint16_t stored[kUnitGroup];
            _mm256_store_si256(reinterpret_cast<__m256i *>(stored), units);
            to = WriteShortUnits(stored, to);
        }
    }
    return p;
}

template <bool Little>
QUORVEL_AVX2 Bytes Avx2Utf32Run(Bytes p, Bytes last, char *&to)
{
    const __m256i swap = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3,
                                          2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
    const __m256i aboveAscii = _mm256_set1_epi32(static_cast<int>(0xFFFFFF80));
    const __m256i aboveShort = _mm256_set1_epi32(static_cast<int>(0xFFFFF800));
    for (; last - p >= 64; p += 64) {
        const __m256i a = LoadAvx2<Little>(p, swap);
        const __m256i b = LoadAvx2<Little>(p + 32, swap);
        // The limits are tested on the full 32-bit units, since packing saturates and would hide
        // how large a unit was.
        const __m256i any = _mm256_or_si256(a, b);
        if (!_mm256_testz_si256(any, aboveShort))
            break;
        // Packing works within each 128-bit half; the permute puts the
        // four quarters back in order.
        const __m256i units = _mm256_permute4x64_epi64(_mm256_packs_epi32(a, b), 0xD8);
        // Packing left a-low, b-low, a-high, b-high; 0xD8 takes quarters 0, 2, 1, 3, which gives
        // a-low, a-high, b-low, b-high.
        if (_mm256_testz_si256(any, aboveAscii)) {
            StoreAscii(units, to);
            to += kUnitGroup;
        } else {
            alignas(32) std::uint16_t stored[kUnitGroup];
            _mm256_store_si256(reinterpret_cast<__m256i *>(stored), units);
            to = WriteShortUnits(stored, to);
        }
    }
    return p;
}

#endif

template <std::size_t Size, bool Little>
Bytes Run(InstructionSet set, Bytes p, Bytes last, char *&to)
{
#if defined(__x86_64__)
    if (set == InstructionSet::Avx2)
        return Size == 2 ? Avx2Utf16Run<Little>(p, last, to) : Avx2Utf32Run<Little>(p, last, to);
    if (set == InstructionSet::Sse2)
        return Size == 2 ? Sse2Utf16Run<Little>(p, last, to) : Sse2Utf32Run<Little>(p, last, to);
#else
    (void)set;
#endif
    return PortableRun<Size, Little>(p, last, to);
}

} // namespace

const char *DecodeShortUnits(InstructionSet set, UnitFormat format, const char *from,
                             const char *end, char *&to)
{
    const auto p = reinterpret_cast<Bytes>(from);
    const auto last = reinterpret_cast<Bytes>(end);
    Bytes stop = p;
    // Size and byte order become template arguments here, so the loops do not test them per unit.
    // A size other than 2 is read as 4.
    if (format.size == 2)
        stop = format.littleEndian ? Run<2, true>(set, p, last, to) : Run<2, false>(set, p, last, to);
    else
        stop = format.littleEndian ? Run<4, true>(set, p, last, to) : Run<4, false>(set, p, last, to);
    // For 35 ASCII units in UTF-16, 70 bytes, two groups go out as 32 bytes and the result is from
    // + 64, leaving three units to the caller.
    return reinterpret_cast<const char *>(stop);
}

} // namespace quorvel
