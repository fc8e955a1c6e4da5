#pragma once

#include "merge/merge_settings.h"
#include "merge/merge_view.h"

#include <cstdint>
#include <memory>

namespace quorvel {

class InputFile;
class MergedFile;

// What one merge run keeps while it works.
struct MergeRun {
    const MergeSettings &settings;
    MergedFile &output;
    MergeView &view;
    std::uint64_t headerCount = 0; // H: lines 1 to H of a file are its header
    int spacingCount = 0;          // k: empty lines after each selected file
    int FirstCounter = 0;          // below 2 while the first file's lines are exempt
    std::unique_ptr<char[]> block; // the read buffer, shared by every input file
};

// Copies the selected entries of `settings` into `output` by the rule of
// `mode` (1 to 6), shows progress through `view`, and finishes the merge.
// Throws MergeFailure when an input cannot be read or the output written.
void RunMerge(const MergeSettings &settings, MergeMode mode, MergedFile &output,
              MergeView &view);

// The line rules, one selected file each.
void CopyWholeFiles(InputFile &input, MergeRun &run);
void CopyStrippingHeaders(InputFile &input, MergeRun &run);
void CopyStrippingAfterFirst(InputFile &input, MergeRun &run);

// k empty lines after a selected file when the mode inserts spacing.
void AppendSpacing(MergeRun &run);

// Flips the progress caption between its two texts and repaints.
void ToggleProgress(MergeView &view);

// Pointer off, output closed, completion message, file list refreshed,
// Merge disabled.
void FinishMerge(MergedFile &output, MergeView &view);

} // namespace quorvel
