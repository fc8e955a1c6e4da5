#pragma once

#include "merge/base/merge_outcome.h"
#include "merge/progress_estimate.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorvel {

// The answer to headers that differ from the first file's.
enum class HeaderAnswer {
    DoNotMerge,   // No, Escape, or the box closed
    MergeAnyway,  // Yes: every marked file, headers as they are
    LeaveOut,     // only the files whose header is the first file's
};

// What a message box says about the merge: its icon.
enum class MessageIcon {
    None,        // the completion message: "All selected text files have been merged to ..."
    Information, // the request cannot start: a count is missing or not a whole number
    Critical,    // the merge failed; its unnamed output is removed, no merged file appears
};

// What the window shows of a merge, one operation each, so that the order
// a person sees can be recorded in tests. The window implements it on its
// controls; MergePresenter calls it on the GUI thread.
class MergeScreen {
public:
    virtual ~MergeScreen() = default;

    // The mouse pointer over all of the program's windows: busy, or
    // default. busyPointerOff may come when it is already back to default.
    virtual void busyPointerOn() = 0;
    virtual void busyPointerOff() = 0;

    // The progress label LblMergeCounter: visibility and caption.
    virtual void showProgress() = 0;
    virtual void hideProgress() = 0;
    virtual std::string progressCaption() const = 0;
    virtual void setProgressCaption(const std::string &caption) = 0;

    // Paint the window now, while the merge is still running.
    virtual void repaint() = 0;

    // `checked` of the `total` marked files checked before the copy: the
    // label and the bar show at once, the bar with the count.
    virtual void checking(std::size_t checked, std::size_t total) = 0;

    // How far the copy is, for the progress bar.
    virtual void progress(const MergeProgress &progress) = 0;

    // The merged file gets its name: a stop is no longer possible.
    virtual void finishing() = 0;

    // The boxes open over the window and return at once; what follows
    // the answer runs in `answered`, when the box has closed. A box still
    // open when the window goes is never answered.
    using Answered = std::function<void()>;

    // A box with one OK button.
    virtual void message(const std::string &text, MessageIcon icon, Answered answered) = 0;

    // The completion message, a box like message()'s with no icon, which
    // also offers to open the merged file or show it in its folder.
    virtual void completionMessage(const std::string &text, const std::string &mergedFilePath,
                                   Answered answered) = 0;

    // Make the file list read its directory again, so it shows the new file.
    virtual void refreshFileList() = 0;

    // The merged file is complete under `mergedFilePath`: Merge is disabled
    // and the new file becomes the list's current item.
    virtual void mergeCompleted(const std::string &mergedFilePath) = 0;

    // The merge stopped when asked; nothing of it is left.
    virtual void mergeCancelled() = 0;

    // Nothing was written: the header of each file of `names` (as the list
    // shows them) differs from the first file's, first where `differences`
    // says (one each, in the same order). A question, No the default:
    // `answered` hears whether the person chose to merge anyway, not to
    // merge, or to merge without these files.
    virtual void mergeAnyway(const std::vector<std::string> &names,
                             const std::vector<HeaderDifference> &differences,
                             std::function<void(HeaderAnswer)> answered) = 0;

    // The files of `names` (as the list shows them) are left out of the
    // merge that starts next: their marks go, so a person sees which.
    virtual void leaveOut(const std::vector<std::string> &names) = 0;
};

} // namespace quorvel
