#include "cli/terminal_quoting.h"

#include <cctype>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

namespace quorvel {

namespace {

// The length of the printable character at `at`, or 0 when the bytes there
// are a control character or not a valid character of the locale.
std::size_t PrintableLength(std::string_view text, std::size_t at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    if (MB_CUR_MAX == 1)
        return std::isprint(byte) ? 1 : 0;
    if (byte < 0x80) // ASCII is itself in every locale the tool meets
        return std::isprint(byte) ? 1 : 0;
    std::mbstate_t state{};
    wchar_t character = 0;
    const std::size_t length = std::mbrtowc(&character, text.data() + at, text.size() - at, &state);
    if (length == 0 || length > text.size() - at) // a NUL, or (size_t)-1 / -2: not valid
        return 0;
    return std::iswprint(static_cast<wint_t>(character)) ? length : 0;
}

bool NeedsQuoting(std::string_view name)
{
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = PrintableLength(name, at);
        if (length == 0)
            return true;
        at += length;
    }
    return false;
}

// The escape of one byte inside $'...': a letter where the shell has one,
// otherwise three octal digits.
void AppendEscape(unsigned char byte, std::string &out)
{
    out += '\\';
    switch (byte) {
    case '\a': out += 'a'; return;
    case '\b': out += 'b'; return;
    case '\f': out += 'f'; return;
    case '\n': out += 'n'; return;
    case '\r': out += 'r'; return;
    case '\t': out += 't'; return;
    case '\v': out += 'v'; return;
    default:
        out += static_cast<char>('0' + (byte >> 6));
        out += static_cast<char>('0' + ((byte >> 3) & 7));
        out += static_cast<char>('0' + (byte & 7));
    }
}

} // namespace

std::string QuotedForTerminal(std::string_view name)
{
    if (!NeedsQuoting(name))
        return std::string(name);
    // Within single quotes; a run of escapes leaves them for $'...' and
    // comes back: 'a'$'\033''b'.
    std::string quoted = "'";
    bool escaping = false;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = PrintableLength(name, at);
        if (length == 0) {
            if (!escaping)
                quoted += "'$'";
            escaping = true;
            AppendEscape(static_cast<unsigned char>(name[at]), quoted);
            ++at;
            continue;
        }
        if (name[at] == '\'') {
            quoted += "'\\''";
            escaping = false;
        } else {
            if (escaping)
                quoted += "''";
            escaping = false;
            quoted.append(name.substr(at, length));
        }
        at += length;
    }
    quoted += '\'';
    return quoted;
}

} // namespace quorvel
