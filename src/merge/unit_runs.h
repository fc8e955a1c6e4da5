#pragma once

// The common run of UTF-16 and UTF-32 text, code units below U+0800
// (Latin, Greek, Cyrillic, Hebrew, Arabic), written as UTF-8 many units at
// a time; everything else is left to the transcoder's validated path.

#include <cstddef>

namespace quorvel {

// The instructions a decoding runs with: vector instructions of the
// processor (AVX2 where it has it, else SSE2 on x86-64) or plain C++ on
// machine words, which every processor runs.
enum class DecodePath { Portable, Sse2, Avx2 };

inline constexpr DecodePath kDecodePaths[] = {DecodePath::Portable, DecodePath::Sse2,
                                              DecodePath::Avx2};

const char *DecodePathName(DecodePath path);

// Whether this processor can run `path`.
bool CanRun(DecodePath path);

// The fastest path this processor runs, picked once.
DecodePath FastestDecodePath();

// How code units are stored: 2 or 4 bytes, in either byte order.
struct UnitFormat {
    std::size_t size;
    bool littleEndian;
};

// The number of units looked at together.
inline constexpr std::size_t kUnitGroup = 16;

// Writes as UTF-8, from `from` on, groups of kUnitGroup code units as long
// as every unit of a group is below U+0800 (so none is a surrogate), and
// moves `to` past what it wrote. Returns the start of the first group it
// did not write: one with a larger unit, or fewer than kUnitGroup whole
// units before `end`.
const char *DecodeShortUnits(DecodePath path, UnitFormat format, const char *from,
                             const char *end, char *&to);

} // namespace quorvel
