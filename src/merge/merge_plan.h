#pragma once

#include "merge/base/merge_outcome.h"
#include "merge/base/merge_settings.h"
#include "merge/output/merged_file_names.h"

#include <cstdint>
#include <string>
#include <variant>

namespace quorvel {

// How the lines of each marked file are copied: whole, with every file's
// header stripped, or with the header of every file but the first stripped.
enum class CopyProcedure { WholeFiles, StrippingHeaders, StrippingAfterFirst };

// A merge request checked and read once, as the run takes it.
struct MergePlan {
    CopyProcedure procedure = CopyProcedure::WholeFiles;
    std::uint64_t headerCount = 0; // H: lines 1 to H of a file are its header
    int spacingCount = 0;          // k: empty lines after each selected file
    std::string directory;         // where the inputs are
    OutputPlace output;            // where the output goes and how it is named
};

// The plan for `settings`, or the first count its options need that is
// missing or wrong: every count they need must be given, then be a whole
// number, the spacing count one of at most 32767; spacing is checked before
// header. A count the options do not use is 0 in the plan, whatever its text.
std::variant<MergePlan, CountProblem> PlanMerge(const MergeSettings &settings);

} // namespace quorvel
