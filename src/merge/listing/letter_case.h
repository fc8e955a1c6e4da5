#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

// Appends the character of `text` that starts at `at` in lower case and
// returns how many bytes it took. Letters of every script are lowered
// ("Ä" to "ä", "Ж" to "ж"), not only ASCII; the names are taken as UTF-8,
// whatever the user's language, and a byte that starts no valid UTF-8
// character is appended as it is.
std::size_t AppendLowerCase(std::string_view text, std::size_t at, std::string &out);

} // namespace quorvel
