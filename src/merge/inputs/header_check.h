#pragma once

#include "merge/inputs/entry_check.h"
#include "merge/base/merge_settings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorvel {

// Thrown by CheckHeaders with HeaderCheck::Refuse, before anything is
// written: the names of the files whose header differs.
struct HeadersDiffer {
    std::vector<std::string> names;
};

// With a check chosen in `settings` and `keptHeaderLines` H of at least 1
// (the header kept from the first file, stripped after it): the names, as the list shows them, of the
// selected files whose first H lines differ from those of the first
// selected file that holds a line, the one whose header the merge keeps.
// Files that hold no line are not compared; one with fewer than H lines
// has a header of those lines. Text is compared decoded, byte-order marks
// and line ends aside. Otherwise: no name. With HeaderCheck::Refuse a
// difference throws HeadersDiffer. `beforeFile` is called before each file
// is read; what it throws ends the check. Throws MergeFailure when a file
// cannot be read.
std::vector<std::string> CheckHeaders(const MergeSettings &settings, std::uint64_t keptHeaderLines,
                                      const CheckedInputs &inputs,
                                      const std::function<void()> &beforeFile);

} // namespace quorvel
