#pragma once

#include "merge/base/merge_settings.h"
#include "merge/merge_view.h"
#include "merge/output/output_calls.h"

namespace quorvel {

// Runs the whole command for one press of Merge: checks the counts the
// options need, creates the output file, copies the marked files into it,
// names it, and reports through `view`, ending with exactly one outcome.
// Nothing escapes as an exception: a failure, also one thrown by the view
// before the merged file has its name, is the outcome Failed, and the
// incomplete output is gone before it is reported. `calls` create, flush
// and name the merged file (tests replace them).
void MergeSelectedFiles(const MergeSettings &settings, MergeView &view,
                        const OutputCalls &calls = SystemOutputCalls());

} // namespace quorvel
