/*
 * Fills a text in one walk, appending either the character at hand or a whole value to a separate
 * result.
 */
#include "merge/base/filled_text.h"

namespace quorvel {

std::string FilledText(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool placeholder = text[at] == '%' && at + 1 < text.size() && text[at + 1] >= '1'
                                 && text[at + 1] <= '9';
        const std::size_t number = placeholder ? static_cast<std::size_t>(text[at + 1] - '0') : 0;
        // With two values, "%3" gives 3 > 2: the '%' is copied here and the '3' on the next turn.
        if (number == 0 || number > values.size()) {
            result += text[at];
            continue;
        }
        result += values.begin()[number - 1];
        // Steps over the digit.
        ++at;
    }
    return result;
}

} // namespace quorvel
