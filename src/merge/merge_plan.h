#pragma once

#include "merge/merge_mode.h"
#include "merge/merge_settings.h"
#include "merge/merged_file_names.h"

#include <cstdint>
#include <string>
#include <variant>

namespace quorvel {

// The copy procedure of a mode: 1 and 2 copy whole files, 3 and 4 strip
// every file's header, 5 and 6 strip it after the first file.
enum class CopyProcedure { WholeFiles, StrippingHeaders, StrippingAfterFirst };

// A merge request checked and read once, as the run takes it.
struct MergePlan {
    MergeMode mode = 0; // 0 until PlanMerge reads the options
    CopyProcedure procedure = CopyProcedure::WholeFiles;
    std::uint64_t headerCount = 0; // H: lines 1 to H of a file are its header
    int spacingCount = 0;          // k: empty lines after each selected file
    std::string directory;         // where the inputs are
    OutputPlace output;            // where the output goes and how it is named
};

// The plan for `settings`, or the message of the first check its mode
// fails: every count the mode needs must be given, then be a whole number,
// the spacing count one of at most 32767; spacing is checked before header.
// A count the mode does not use is 0 in the plan, whatever its text.
std::variant<MergePlan, std::string> PlanMerge(const MergeSettings &settings);

} // namespace quorvel
