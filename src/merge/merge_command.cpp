#include "merge/merge_command.h"

#include "merge/counts.h"
#include "merge/merge_failure.h"
#include "merge/merge_mode.h"
#include "merge/merge_run.h"
#include "merge/merged_file.h"
#include "merge/messages.h"
#include "merge/output_naming.h"

#include <exception>
#include <new>
#include <optional>

namespace quorvel {

namespace {

// The message of the first check of `mode` that fails: every count the mode
// needs must be given, then be a whole number, the spacing count one of at
// most 32767; spacing is checked before header.
std::optional<std::string> FailedCheck(const MergeSettings &settings, MergeMode mode)
{
    const bool needsSpacing = ModeInsertsSpacing(mode);
    const bool needsHeader = ModeStripsHeaders(mode);
    if (needsSpacing && settings.SpacingCountText.empty())
        return kSpacingCountEmpty;
    if (needsHeader && settings.HeaderCountText.empty())
        return kHeaderCountEmpty;
    if (needsSpacing && !SpacingCount(settings.SpacingCountText)) {
        const bool digitsOnly = HeaderCount(settings.SpacingCountText).has_value();
        return digitsOnly ? kSpacingCountTooLarge : kSpacingCountNotWhole;
    }
    if (needsHeader && !HeaderCount(settings.HeaderCountText))
        return kHeaderCountNotWhole;
    return std::nullopt;
}

// The window goes back to how it was before the press; Merge stays enabled.
void EndWithoutMerge(MergeView &view, const std::string &text, MessageIcon icon)
{
    view.message(text, icon, kApplicationTitle);
    view.busyPointerOff();
    view.hideProgress();
}

} // namespace

void MergeSelectedFiles(const MergeSettings &settings, MergeView &view)
{
    MergeMode mode = 0;
    view.busyPointerOn();
    mode = MergeModeFor(settings.HeaderMode, settings.SpacingMode);
    if (const std::optional<std::string> failed = FailedCheck(settings, mode)) {
        mode = 0;
        EndWithoutMerge(view, *failed, MessageIcon::Information);
        return;
    }

    std::string failure;
    try {
        // Leaving this block by a failure destroys the incomplete output
        // file, which deletes it, before the message is shown.
        MergedFile output = OpenMergedFile(settings.Directory);
        RunMerge(settings, mode, output, view);
        return;
    } catch (const MergeFailure &caught) {
        failure = caught.what();
    } catch (const std::bad_alloc &) {
        failure = kOutOfMemory;
    } catch (const std::exception &caught) {
        // From a front end's view or the library: still a failed merge,
        // reported like the others, and the incomplete output is gone.
        failure = std::string(kMergeStopped) + caught.what();
    } catch (...) {
        failure = std::string(kMergeStopped) + "unknown failure";
    }
    EndWithoutMerge(view, failure, MessageIcon::Critical);
}

} // namespace quorvel
