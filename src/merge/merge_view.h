#pragma once

#include <string>

namespace quorvel {

enum class MessageIcon { None, Information, Critical };

// What the merge engine needs from its front end. The main window implements
// it on its own controls, the command-line tool on the console, tests record.
// The order in which the engine calls these is part of its behaviour.
class MergeView {
public:
    virtual ~MergeView() = default;

    // The mouse pointer over all of the program's windows: busy, or default.
    virtual void busyPointerOn() = 0;
    virtual void busyPointerOff() = 0;

    // The progress label LblMergeCounter: visibility and caption.
    virtual void showProgress() = 0;
    virtual void hideProgress() = 0;
    virtual std::string progressCaption() const = 0;
    virtual void setProgressCaption(const std::string &caption) = 0;

    // Paint the main window now, while the merge is still running.
    virtual void repaint() = 0;

    // A modal box with one OK button; returns when the user has closed it.
    virtual void message(const std::string &text, MessageIcon icon,
                         const std::string &title) = 0;

    // Make the file list read its directory again.
    virtual void refreshFileList() = 0;

    // Disable the Merge button.
    virtual void disableMerge() = 0;
};

} // namespace quorvel
