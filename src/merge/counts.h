#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvel {

// The largest spacing count: the count is a 16-bit signed number.
inline constexpr int kMaxSpacingCount = 32767;

// The header count H of a text made only of decimal digits; a value too
// large to hold stays at the largest one, which drops every line all the same.
// No value for an empty text or one holding any other character.
std::optional<std::uint64_t> HeaderCount(std::string_view text);

// The spacing count k of a text made only of decimal digits, 0 to 32767.
std::optional<int> SpacingCount(std::string_view text);

} // namespace quorvel
