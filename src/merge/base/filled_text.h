#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quorvel {

// `text` with each placeholder "%1" to "%9" replaced by the value of that
// number, in one pass over `text`: what a value brings ("cpu%2load",
// "%1$s") is never read as a placeholder. A placeholder without a value,
// and every other '%', stays as it is. Every front end fills the engine's
// texts, and the tool its own, with this one function after it has looked
// up the translation, so a translation may put the placeholders in any
// order.
std::string FilledText(std::string_view text, std::initializer_list<std::string_view> values);

} // namespace quorvel
