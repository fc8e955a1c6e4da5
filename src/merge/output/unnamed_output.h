#pragma once

#include "merge/output/merged_file_names.h"
#include "merge/output/output_calls.h"
#include "merge/output/output_way.h"

#include <memory>

namespace quorvel {

// A merged file written without a name (O_TMPFILE) in `directory` (a
// descriptor, held by the caller until the file is named) and linked under
// its name when complete; a merge killed on the way leaves nothing at all.
// Returns nullptr where the file system or the kernel cannot make such a
// file. Throws MergeFailure ("Cannot create <candidate>: ...") when the
// directory refuses it for another reason.
std::unique_ptr<OutputWay> OpenUnnamedOutput(const OutputPlace &place, int directory, int number,
                                             const OutputCalls &calls);

} // namespace quorvel
