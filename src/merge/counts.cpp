#include "merge/counts.h"

#include <limits>

namespace quorvel {

namespace {

// The value of a text made only of decimal digits, held at the largest
// 64-bit value when it is larger.
std::optional<std::uint64_t> DecimalValue(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const unsigned digit = static_cast<unsigned>(c - '0');
        value = value > (largest - digit) / 10 ? largest : value * 10 + digit;
    }
    return value;
}

} // namespace

std::optional<std::uint64_t> HeaderCount(std::string_view text)
{
    return DecimalValue(text);
}

std::optional<int> SpacingCount(std::string_view text)
{
    const std::optional<std::uint64_t> value = DecimalValue(text);
    if (!value || *value > static_cast<std::uint64_t>(kMaxSpacingCount))
        return std::nullopt;
    return static_cast<int>(*value);
}

} // namespace quorvel
