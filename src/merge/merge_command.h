#pragma once

#include "merge_settings.h"
#include "merge_view.h"

namespace quorvel {

// Runs the whole command for one press of Merge: checks the counts the mode
// needs, names and creates the output file, copies the marked files and
// reports through the view. Every failure is reported through the view's
// message; nothing escapes as an exception.
void MergeSelectedFiles(const MergeSettings &settings, MergeView &view);

} // namespace quorvel
