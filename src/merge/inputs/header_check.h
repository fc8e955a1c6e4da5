#pragma once

#include "merge/inputs/entry_check.h"
#include "merge/base/merge_outcome.h"
#include "merge/base/merge_settings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorvel {

// The files whose header differs from the first file's: their names, and
// for each, in the same order, where it differs.
struct DifferingHeaders {
    std::vector<std::string> names;
    std::vector<HeaderDifference> differences;
};

// Thrown by CheckHeaders with HeaderCheck::Refuse, before anything is
// written.
struct HeadersDiffer : DifferingHeaders {};

// With a check chosen in `settings` and `keptHeaderLines` H of at least 1
// (the header kept from the first file, stripped after it): the names, as
// the list shows them, of the selected files whose first H lines differ from
// those of the first selected file that holds a line, the one whose header
// the merge keeps. Files that hold no line are not compared; one with fewer
// than H lines has a header of those lines. Text is compared decoded,
// byte-order marks and line ends aside; for each file that differs, its first
// line that differs and the first file's line there are kept. Otherwise: no
// name. With HeaderCheck::Refuse a difference throws HeadersDiffer.
// `beforeFile` is called before each file is read; what it throws ends the
// check. Throws MergeFailure when a file cannot be read.
DifferingHeaders CheckHeaders(const MergeSettings &settings, std::uint64_t keptHeaderLines,
                              const CheckedInputs &inputs, const std::function<void()> &beforeFile);

} // namespace quorvel
