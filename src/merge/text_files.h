#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The names the file list shows for a directory, in list order: regular
// files matching "*.txt" (extension compared without regard to case), hidden
// (dot) files included, directories excluded, sorted by NaturalLess.
// Throws std::system_error, carrying the system's error code, when the
// directory cannot be opened or read.
std::vector<std::string> ListTextFiles(const std::string &directory);

// Case-insensitive order in which runs of digits compare by value
// ("part2" before "part10"); ties are broken by plain byte order, so the
// order is total.
bool NaturalLess(std::string_view left, std::string_view right);

} // namespace quorvel
