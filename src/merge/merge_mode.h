#pragma once

#include "merge/merge_settings.h"

namespace quorvel {

// The copy procedure's number: 0 is no mode; 1 to 6 is 1 + 2 * h + s, with
// h = 0, 1, 2 for Keep, StripAll, StripAfterFirst and s = 0, 1 for None, Insert.
// Odd modes put nothing between files, even modes put empty lines after each.
// 0 is what a request holds until its options are read, and again after a
// failed check, so that no press of Merge inherits a mode from the one before.
using MergeMode = int;

MergeMode MergeModeFor(HeaderMode header, SpacingMode spacing);

// Even modes put empty lines after each file; modes 3 to 6 strip headers.
bool ModeInsertsSpacing(MergeMode mode);
bool ModeStripsHeaders(MergeMode mode);

} // namespace quorvel
