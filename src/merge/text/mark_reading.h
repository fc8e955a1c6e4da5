#pragma once

// The start of a file's copy: its first bytes and the byte-order mark they
// open with.

#include "merge/text/text_form.h"
#include "merge/text/text_decoder.h"

#include <cstdint>

namespace quorvel {

// Reads into `buffer` until it holds `wanted` bytes or `input` ends.
template <class Source>
std::size_t ReadAtLeast(Source &input, char *buffer, std::size_t capacity, std::size_t wanted)
{
    std::size_t filled = 0;
    while (filled < wanted) {
        const std::size_t count = input.read(buffer + filled, capacity - filled);
        if (count == 0)
            break;
        filled += count;
    }
    return filled;
}

// Reads the first bytes of `input` into `buffer` (`capacity` bytes), sets
// `count` to how many, and returns the mark they open with.
//
// FF FE 00 00 opens UTF-32 LE text, or UTF-16 LE text whose first character
// is U+0000; as iconv reads it, it is UTF-32 only when the whole file is
// valid UTF-32. UTF-16 text almost always fails that in its first units, so
// the first block usually decides. Otherwise the rest of the file is checked
// with readAt(), which leaves the reading position after the first block:
// the copy then goes on from the block in `buffer`, nothing is written
// before the choice, and a valid UTF-32 file is read twice.
//
// Source: read(buffer, capacity) and readAt(buffer, capacity, offset), both
// 0 at the end.
template <class Source>
ByteOrderMark ReadByteOrderMark(Source &input, char *buffer, std::size_t &count,
                                std::size_t capacity = kBlockSize)
{
    count = ReadAtLeast(input, buffer, capacity, kLongestByteOrderMark);
    const ByteOrderMark mark = FindByteOrderMark(buffer, count);
    if (mark.encoding != TextEncoding::Utf32Le)
        return mark;

    constexpr ByteOrderMark utf16{TextEncoding::Utf16Le, 2};
    Utf32LeCheck check;
    if (!check.accept(buffer + mark.size, buffer + count))
        return utf16;
    // Only looked at, never kept: a small block on the stack serves.
    char rest[64 * 1024];
    for (std::uint64_t offset = count;;) {
        const std::size_t size = input.readAt(rest, sizeof rest, offset);
        if (size == 0)
            return check.endsWhole() ? mark : utf16;
        if (!check.accept(rest, rest + size))
            return utf16;
        offset += size;
    }
}

} // namespace quorvel
