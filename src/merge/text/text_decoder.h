#pragma once

#include "merge/text/unit_runs.h"

#include <cstddef>
#include <cstdint>

namespace quorvel {

// What a byte-order mark at the start of a file says about its text.
enum class TextEncoding { Unmarked, Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

struct ByteOrderMark {
    TextEncoding encoding = TextEncoding::Unmarked;
    std::size_t size = 0; // bytes of the mark itself
};

// The longest mark; the start of a file this long tells which mark it has.
inline constexpr std::size_t kLongestByteOrderMark = 4;

// The mark that [data, data + size) starts with. FF FE 00 00 is reported as
// UTF-32 LE; it is that only when the whole file is valid UTF-32, otherwise
// it is the UTF-16 LE mark followed by U+0000 (see ReadByteOrderMark).
ByteOrderMark FindByteOrderMark(const char *data, std::size_t size);

// "UTF-16" or "UTF-32", as the user knows the encoding.
const char *EncodingName(TextEncoding encoding);

// Turns UTF-16 or UTF-32 text into UTF-8, fed in pieces of any size: a code
// unit or a surrogate pair split between two pieces is decoded once whole.
// Runs of units below U+0800 go many at a time, with the instructions of
// `instructions`.
class Utf8Transcoder {
public:
    explicit Utf8Transcoder(TextEncoding encoding,
                            InstructionSet instructions = FastestInstructionSet());

    // Room `to` must have for decode() of `size` bytes.
    static constexpr std::size_t Capacity(std::size_t size) { return 2 * size + 8; }

    // Decodes [from, end) into `to`, which holds Capacity(end - from) bytes.
    // Returns the end of the UTF-8 written, or nullptr when the text is not
    // valid in its encoding: an unpaired surrogate, or a value above U+10FFFF.
    char *decode(const char *from, const char *end, char *to);

    // Whether the text ended between two characters: false for an odd byte
    // count of UTF-16, one that is no multiple of 4 for UTF-32, or a high
    // surrogate without its low one.
    bool endsWhole() const { return m_pendingSize == 0 && m_highSurrogate == 0; }

private:
    std::uint32_t unitAt(const unsigned char *bytes) const;
    char *decodeUnit(std::uint32_t unit, char *to);

    const TextEncoding m_encoding;
    const std::size_t m_unitSize; // 2 or 4
    const InstructionSet m_instructions;
    unsigned char m_pending[4] = {};
    std::size_t m_pendingSize = 0;   // bytes of a unit split from the piece before
    std::uint32_t m_highSurrogate = 0; // waiting for its low surrogate
};

// Tells, fed in pieces of any size, whether bytes are valid UTF-32 LE code
// units: none above U+10FFFF and none a surrogate.
class Utf32LeCheck {
public:
    // False once a unit of [from, end) is invalid.
    bool accept(const char *from, const char *end);

    // Whether the bytes so far are whole units.
    bool endsWhole() const { return m_pendingSize == 0; }

private:
    unsigned char m_pending[4] = {};
    std::size_t m_pendingSize = 0;
};

} // namespace quorvel
