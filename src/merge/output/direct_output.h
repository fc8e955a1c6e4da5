#pragma once

#include "merge/output/merged_file_names.h"
#include "merge/output/output_calls.h"
#include "merge/output/output_way.h"

#include <memory>

namespace quorvel {

// The last resort, a file system that refuses the hidden name: the merged
// file is created in `directory` under its final name, the lowest free from
// `number` on (moving on when an entry appears after the probe; `number` is
// set to the one taken), and deleted if the merge fails. Throws
// MergeFailure when it cannot be created or no name is free.
std::unique_ptr<OutputWay> OpenDirectOutput(const OutputPlace &place, int directory, int &number,
                                            const OutputCalls &calls);

} // namespace quorvel
