#pragma once

#include "merge/output/merged_file.h"
#include "merge/output/merged_file_names.h"
#include "merge/output/output_calls.h"

#include <string>

namespace quorvel {

// Opens the merged file of one merge in the place's directory, to be named
// "merged fileN" + its extension with the lowest free number once it is
// complete. The directory is opened here and held until then: the file is
// named in it even if it is moved away meanwhile. Before that the file has
// no name where the file system allows it, otherwise a hidden one (and,
// where neither can be done, the final name itself). A number whose name
// any entry holds is taken. First deletes what merges killed on the way
// left behind (stale_outputs.h). Throws MergeFailure when every number is
// taken or the file cannot be created.
MergedFile OpenMergedFile(const OutputPlace &place,
                          const OutputCalls &calls = SystemOutputCalls());

} // namespace quorvel
