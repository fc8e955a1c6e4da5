#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// Appends to `key` the bytes whose plain byte order is NaturalLess's order
// before its tie-break: letters compared without regard to case in any
// script, runs of digits by value, a name's stem before its extension and a
// path's folders one by one.
void AppendNaturalKey(std::string_view name, std::string &key);

// Puts `names` in the order of NaturalLess. Each name's comparison key is
// made once, so a sort compares bytes instead of scanning digit runs and
// folding case on every comparison; a list already in order (a listing
// sorted again) is only checked.
void SortNaturally(std::vector<std::string> &names);

} // namespace quorvel
