#pragma once

// The common run of UTF-16 and UTF-32 text, code units below U+0800
// (Latin, Greek, Cyrillic, Hebrew, Arabic), written as UTF-8 many units at
// a time; everything else is left to the transcoder's validated path.

#include "merge/text/instruction_sets.h"

#include <cstddef>

namespace quorvel {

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
// units before `end`. Runs with the vector instructions of `set` (one that
// CanRun accepts), or plain C++ on machine words for the portable set.
const char *DecodeShortUnits(InstructionSet set, UnitFormat format, const char *from,
                             const char *end, char *&to);

} // namespace quorvel
