#pragma once

#include "merge/output/merged_file.h"

namespace quorvel {

// The merge's output when it goes to standard output instead of a file,
// to feed a pipe or a file a shell opened: no file is created and no name
// taken, and nothing is flushed to disk. Throws MergeFailure (step
// StandardOutput, EBADF) when standard output is not open, before the
// merge opens anything that could take its descriptor.
MergedFile OpenStandardOutput();

} // namespace quorvel
