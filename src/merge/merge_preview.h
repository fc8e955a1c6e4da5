#pragma once

#include "merge/base/merge_outcome.h"
#include "merge/base/merge_settings.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quorvel {

// The most a preview holds: its lines, and its bytes, so that one long
// line cannot make it grow with the file.
inline constexpr std::size_t kPreviewLines = 500;
inline constexpr std::size_t kPreviewBytes = 1024 * 1024;

// The beginning of the text a merge of the same request would write now.
struct MergePreview {
    // Completed: `text` holds the merged text's first bytes. NotStarted: a
    // count is missing or wrong (countProblem). Failed: a file cannot be
    // read (problem), and nothing is shown. Cancelled: stopped on request.
    MergeOutcome::End end = MergeOutcome::End::Completed;
    CountProblem countProblem = CountProblem::SpacingCountEmpty;
    MergeProblem problem;

    // Exactly the first bytes of the merged file: byte-order mark, name
    // lines, spacing and line ends included; whole lines unless the byte
    // limit cut the last one.
    std::string text;
    // For each line of `text`, the position in the request's entries of the
    // marked file it came from (for spacing: the file it follows; for empty
    // lines held back before the first text: the file whose text they open).
    std::vector<std::size_t> lineEntries;
    // `text` is all the merged file would hold.
    bool whole = false;
};

// Copies the marked files of `settings` as a merge does, into memory, until
// `lineLimit` lines or `byteLimit` bytes are made: each file is opened and
// checked only when the copy reaches it, and read only as far as the
// preview needs. Writes nothing; the header comparison is left to the
// merge. `stopRequested` is asked before each file and each block read;
// true ends the preview as Cancelled. Called on any thread.
MergePreview PreviewMerge(const MergeSettings &settings, const std::function<bool()> &stopRequested,
                          std::size_t lineLimit = kPreviewLines,
                          std::size_t byteLimit = kPreviewBytes);

} // namespace quorvel
