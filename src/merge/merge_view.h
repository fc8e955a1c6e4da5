#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

// What a message is about; a front end shows or routes it by this.
enum class MessageIcon {
    None,        // only the completion message: "All selected text files have been merged to ..."
    Information, // the request cannot start: a count is missing or not a whole number
    Critical,    // the merge failed; nothing of its output is left behind
};

// What the merge engine needs from its front end. The main window implements
// it on its own controls, the command-line tool on the console, tests record.
//
// The engine calls every operation on the thread that called
// MergeSelectedFiles, and in one of four orders:
//
//   Merged:     busyPointerOn, showProgress, then per entry progressCaption,
//               setProgressCaption, repaint (once before the first entry and
//               once after each), hideProgress, busyPointerOff,
//               message(None), refreshFileList, mergeCompleted.
//   Not begun:  busyPointerOn, message(Information), busyPointerOff, hideProgress.
//   Failed:     the steps of a merge up to the failure (at least
//               busyPointerOn), then message(Critical), busyPointerOff,
//               hideProgress. Every marked file is checked before
//               showProgress, so most failures come before it.
//   Cancelled:  the steps of a merge up to a stopRequested that answered
//               true, then mergeCancelled, busyPointerOff, hideProgress.
//               Nothing of the output is left.
//
// Beside those, while the selected files are copied: stopRequested before
// each read and once more before the output is closed, and progress from
// just after showProgress (0 bytes done) to just before hideProgress (every
// byte done), at most ten times a second.
//
// mergeCompleted is called exactly when the merged file is complete under
// its final name, and never otherwise: it is how a front end learns that
// the merge succeeded. The completion message comes only after the file is
// closed under that name, so the path it names can already be opened.
// An exception thrown by an operation ends the merge as a failure.
class MergeView {
public:
    virtual ~MergeView() = default;

    // The mouse pointer over all of the program's windows: busy, or default.
    // busyPointerOff may come when the pointer is already back to default.
    virtual void busyPointerOn() = 0;
    virtual void busyPointerOff() = 0;

    // The progress label LblMergeCounter: visibility and caption. The engine
    // reads the caption back to flip it, so a second merge goes on from
    // where the first left it.
    virtual void showProgress() = 0;
    virtual void hideProgress() = 0;
    virtual std::string progressCaption() const = 0;
    virtual void setProgressCaption(const std::string &caption) = 0;

    // Paint the main window now, while the merge is still running.
    virtual void repaint() = 0;

    // A modal box with one OK button; returns when the user has closed it.
    virtual void message(const std::string &text, MessageIcon icon,
                         const std::string &title) = 0;

    // Make the file list read its directory again, so it shows the new file.
    virtual void refreshFileList() = 0;

    // The merge is done and its file complete under `mergedFilePath`: the
    // window disables Merge and makes the new file the list's current item,
    // the command-line tool exits with success.
    virtual void mergeCompleted(const std::string &mergedFilePath) = 0;

    // How far the copy is: `done` bytes of the selected files read of their
    // `total`, the sum of their sizes when they were checked. Rises to the
    // total; never called per line.
    virtual void progress(std::uint64_t /*done*/, std::uint64_t /*total*/) {}

    // Asked before each block of a selected file is read (every 256 KiB)
    // and before the output is closed: true stops the merge there. Called on the engine's thread, so a front
    // end on another thread answers from a flag it sets.
    virtual bool stopRequested() { return false; }

    // The merge stopped because stopRequested said so; its output is gone.
    virtual void mergeCancelled() {}

    // The input `path` was longer at its end than when it was checked (a log
    // written to meanwhile): its first `bytesMerged` bytes were merged. Called
    // once per such input, after the merged file is complete, before the
    // completion message.
    virtual void inputGrew(const std::string & /*path*/, std::uint64_t /*bytesMerged*/) {}
};

} // namespace quorvel
