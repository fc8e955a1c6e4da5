#pragma once

#include "merge/merge_plan.h"
#include "merge/base/merge_settings.h"
#include "merge/merge_view.h"

#include <string>

namespace quorvel {

class MergedFile;

// Thrown inside the engine when the view asks a merge to stop; the merge
// command catches it after the incomplete output is gone.
struct MergeCancelled {};

// Copies the selected entries of `settings` into `output` by the copy
// procedure and counts of `plan`, reports how far it is through `view`, and
// gives the complete output its name. Returns the outcome Completed: the
// merged file's path, the inputs that grew while they were merged, and with
// HeaderCheck::Warn the files whose header differs. Before the first byte
// is written, throws HeadersDiffer with HeaderCheck::Refuse when a header
// differs (see CheckHeaders). Throws MergeFailure when an input cannot be read or the output written,
// MergeCancelled when view.stopRequested() says so before a read or before
// the output is named.
MergeOutcome RunMerge(const MergeSettings &settings, const MergePlan &plan, MergedFile &output,
                      MergeView &view);

} // namespace quorvel
