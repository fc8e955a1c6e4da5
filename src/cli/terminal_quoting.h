#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// `name` as the tool's messages show it on a terminal. A name of printable
// characters only, in the current locale's character set (LC_CTYPE), is
// shown as it is, spaces and all, as the messages always showed names.
// A name holding a control character or a byte sequence that is not valid
// in that set is quoted as coreutils quotes a file name for a terminal
// (shell-escape): in single quotes, each such byte written as $'\033',
// $'\r' and so on, a single quote as '\''. The result can be pasted into
// a shell and names the same file; nothing of it moves the cursor, clears
// the screen or sets the title.
std::string QuotedForTerminal(std::string_view name);

} // namespace quorvel
