#pragma once

#include <string>
#include <vector>

namespace quorvel {

// Puts `names` in the order of NaturalLess. Each name's comparison key is
// made once, so a sort compares bytes instead of scanning digit runs and
// folding case on every comparison; a list already in order (a listing
// sorted again) is only checked.
void SortNaturally(std::vector<std::string> &names);

} // namespace quorvel
