/*
 * Recognises the byte-order mark of a text, turns UTF-16 or UTF-32 into UTF-8, and checks bytes
 * for valid UTF-32 LE. The transcoder and the checker keep the bytes of an incomplete unit between
 * calls, and the transcoder a high surrogate too, so pieces must come in order and one object
 * serves one text. An invalid unit shows in the returned value, but a text cut short shows only
 * when endsWhole() is asked after the last piece.
 */
#include "merge/text/text_decoder.h"

#include <algorithm>
#include <cstring>

namespace quorvel {

namespace {

// The mark's size is passed in because some marks hold zero bytes, where strlen would stop early.
bool StartsWith(const char *data, std::size_t size, const char *mark, std::size_t markSize)
{
    return size >= markSize && std::memcmp(data, mark, markSize) == 0;
}

bool IsUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
}

bool IsLittleEndian(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf32Le;
}

// Checks nothing: callers must have ruled out surrogates and values above U+10FFFF. U+20AC, for
// example, takes the three-byte branch and becomes E2 82 AC.
char *WriteUtf8(std::uint32_t c, char *to)
{
    if (c < 0x80) {
        *to++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *to++ = static_cast<char>(0xC0 | c >> 6);
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *to++ = static_cast<char>(0xE0 | c >> 12);
        *to++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *to++ = static_cast<char>(0xF0 | c >> 18);
        *to++ = static_cast<char>(0x80 | (c >> 12 & 0x3F));
        *to++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return to;
}

} // namespace

ByteOrderMark FindByteOrderMark(const char *data, std::size_t size)
{
    // The UTF-32 LE mark begins with the UTF-16 LE one, so it is tried first.
    if (StartsWith(data, size, "\xFF\xFE\0\0", 4))
        return {TextEncoding::Utf32Le, 4};
    if (StartsWith(data, size, "\0\0\xFE\xFF", 4))
        return {TextEncoding::Utf32Be, 4};
    if (StartsWith(data, size, "\xEF\xBB\xBF", 3))
        return {TextEncoding::Utf8, 3};
    // A text of just FF FE 00 is too short for the four-byte test and is matched here.
    if (StartsWith(data, size, "\xFF\xFE", 2))
        return {TextEncoding::Utf16Le, 2};
    if (StartsWith(data, size, "\xFE\xFF", 2))
        return {TextEncoding::Utf16Be, 2};
    return {};
}

const char *EncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Unmarked: break;
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be: return "UTF-16";
    case TextEncoding::Utf32Le:
    case TextEncoding::Utf32Be: return "UTF-32";
    }
    return "unmarked";
}

// Expects a UTF-16 or UTF-32 encoding; any other would be read as big-endian units of 4 bytes.
Utf8Transcoder::Utf8Transcoder(TextEncoding encoding, InstructionSet instructions)
    : m_encoding(encoding), m_unitSize(IsUtf16(encoding) ? 2 : 4), m_instructions(instructions)
{
}

// Built byte by byte, so `b` needs no alignment and the processor's own byte order does not
// matter: 3D D8 in UTF-16 LE gives 0xD83D.
std::uint32_t Utf8Transcoder::unitAt(const unsigned char *b) const
{
    const bool little = IsLittleEndian(m_encoding);
    std::uint32_t unit = 0;
    for (std::size_t i = 0; i < m_unitSize; ++i) {
        const std::size_t shift = 8 * (little ? i : m_unitSize - 1 - i);
        unit |= std::uint32_t{b[i]} << shift;
    }
    return unit;
}

char *Utf8Transcoder::decode(const char *from, const char *end, char *to)
{
    const auto *p = reinterpret_cast<const unsigned char *>(from);
    const auto *last = reinterpret_cast<const unsigned char *>(end);
    // First the unit split from the piece before, if this piece completes it.
    while (m_pendingSize > 0 && p < last) {
        m_pending[m_pendingSize++] = *p++;
        if (m_pendingSize == m_unitSize) {
            m_pendingSize = 0;
            to = decodeUnit(unitAt(m_pending), to);
            if (to == nullptr)
                return nullptr;
        }
    }
    // Runs of short units go many at a time; the group of units that ends
    // a run (or the last few) goes one by one through the validated path,
    // which also finishes a surrogate pair before the next run.
    const UnitFormat format{m_unitSize, IsLittleEndian(m_encoding)};
    for (;;) {
        // With a high surrogate waiting, the next unit must go through decodeUnit(), which rejects
        // anything but a low one; the fast run knows nothing of the wait.
        if (m_highSurrogate == 0)
            p = reinterpret_cast<const unsigned char *>(
                DecodeShortUnits(m_instructions, format, reinterpret_cast<const char *>(p), end, to));
        std::size_t units = std::min(static_cast<std::size_t>(last - p) / m_unitSize, kUnitGroup);
        if (units == 0)
            break;
        for (; units > 0; --units, p += m_unitSize) {
            to = decodeUnit(unitAt(p), to);
            if (to == nullptr)
                return nullptr;
        }
    }
    // Less than one unit is left, and bytes left here mean the first loop emptied m_pending, so
    // they are stored from its start.
    while (p < last)
        m_pending[m_pendingSize++] = *p++;
    return to;
}

char *Utf8Transcoder::decodeUnit(std::uint32_t unit, char *to)
{
    if (m_unitSize == 4) {
        const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
        if (unit > 0x10FFFF || surrogate)
            return nullptr;
        return WriteUtf8(unit, to);
    }
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (m_highSurrogate != 0) {
        if (!low)
            return nullptr;
        // Each half carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        const std::uint32_t c = 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (unit - 0xDC00);
        m_highSurrogate = 0;
        return WriteUtf8(c, to);
    }
    if (low)
        return nullptr;
    if (high) {
        // Nothing is written until the low half comes. Zero can mean "none waiting" since a high
        // surrogate is at least 0xD800.
        m_highSurrogate = unit;
        return to;
    }
    return WriteUtf8(unit, to);
}

namespace {

// Must accept the same values as the 4-byte branch of decodeUnit(), or a text that passes the
// check could fail to decode.
bool ValidUtf32(std::uint32_t unit)
{
    return unit <= 0x10FFFF && (unit < 0xD800 || unit > 0xDFFF);
}

std::uint32_t LittleEndianUnit(const unsigned char *b)
{
    // Each byte is widened first, since a byte of 0x80 or more shifted by 24 would not fit a
    // signed int.
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16
           | std::uint32_t{b[3]} << 24;
}

} // namespace

bool Utf32LeCheck::accept(const char *from, const char *end)
{
    const auto *p = reinterpret_cast<const unsigned char *>(from);
    const auto *last = reinterpret_cast<const unsigned char *>(end);
    if (m_pendingSize > 0) {
        // First the unit split from the piece before.
        const auto taken = std::min(sizeof m_pending - m_pendingSize, static_cast<std::size_t>(last - p));
        // With 3 bytes pending and a piece of 10, this takes 1, the loop below checks two units,
        // and 1 byte is left pending.
        std::memcpy(m_pending + m_pendingSize, p, taken);
        m_pendingSize += taken;
        p += taken;
        if (m_pendingSize < sizeof m_pending)
            return true;
        m_pendingSize = 0;
        if (!ValidUtf32(LittleEndianUnit(m_pending)))
            return false;
    }
    for (; last - p >= 4; p += 4) {
        if (!ValidUtf32(LittleEndianUnit(p)))
            return false;
    }
    // Fewer than 4 bytes are left, and then nothing was pending.
    if (p < last) {
        m_pendingSize = static_cast<std::size_t>(last - p);
        std::memcpy(m_pending, p, m_pendingSize);
    }
    return true;
}

} // namespace quorvel
