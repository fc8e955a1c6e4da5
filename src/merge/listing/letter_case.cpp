#include "merge/listing/letter_case.h"

#include <locale.h>
#include <wctype.h>

namespace quorvel {

namespace {

// The Unicode character at `at` and its length in bytes, or a length of 0
// where no valid UTF-8 character starts there (a stray continuation byte,
// a truncated or overlong form, a surrogate, a value past U+10FFFF).
std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text, std::size_t at)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, value = lead & 0x1f, smallest = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, value = lead & 0x0f, smallest = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return {0, 0};
    }
    if (text.size() - at < length)
        return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80)
            return {0, 0};
        value = (value << 6) | (byte(at + i) & 0x3f);
    }
    if (value < smallest || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
        return {0, 0};
    return {value, length};
}

void AppendUtf8(char32_t value, std::string &out)
{
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xc0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3f));
    } else if (value < 0x10000) {
        out += static_cast<char>(0xe0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (value & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (value >> 18));
        out += static_cast<char>(0x80 | ((value >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (value & 0x3f));
    }
}

// The C library's Unicode case table, the same in every language; made once
// and never changed.
locale_t UnicodeLocale()
{
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return locale;
}

} // namespace

std::size_t AppendLowerCase(std::string_view text, std::size_t at, std::string &out)
{
    const char c = text[at];
    if (static_cast<unsigned char>(c) < 0x80) {
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        return 1;
    }
    const auto [value, length] = DecodeUtf8(text, at);
    const locale_t locale = UnicodeLocale();
    if (length == 0) {
        out += c;
        return 1;
    }
    if (locale == locale_t{}) { // no C.UTF-8 on this system: only ASCII is lowered
        out.append(text.substr(at, length));
        return length;
    }
    AppendUtf8(static_cast<char32_t>(::towlower_l(static_cast<wint_t>(value), locale)), out);
    return length;
}

} // namespace quorvel
