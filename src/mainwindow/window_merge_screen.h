/*
 * Declares the MergeScreen that works on real widgets. It borrows them by reference and keeps
 * little state of its own: whether it has set the busy pointer, and which box is open. Since it
 * touches widgets directly, its functions have to be called on the GUI thread.
 */
#pragma once

#include "mainwindow/merge_screen.h"

#include <QMessageBox>
#include <QPointer>

// Only references to these are held, so declarations are enough here.
class QLabel;
class QPushButton;
class QWidget;

namespace quorvel {

class FileList;
class MergeProgressBar;

// The main window's controls as the merge shows itself on them.
class WindowMergeScreen final : public MergeScreen {
public:
    WindowMergeScreen(QWidget &window, QLabel &progress, MergeProgressBar &bar, FileList &files,
                      QPushButton &merge);
    // The pointer goes back to default with the screen, whatever happened.
    ~WindowMergeScreen() override;
    // A copy would take m_busy along, and both destructors would then restore a cursor that was
    // set once.
    WindowMergeScreen(const WindowMergeScreen &) = delete;
    WindowMergeScreen &operator=(const WindowMergeScreen &) = delete;

    void busyPointerOn() override;
    void busyPointerOff() override;
    void showProgress() override;
    void hideProgress() override;
    std::string progressCaption() const override;
    void setProgressCaption(const std::string &caption) override;
    void repaint() override;
    void checking(std::size_t checked, std::size_t total) override;
    void progress(const MergeProgress &progress) override;
    void finishing() override;
    void message(const std::string &text, MessageIcon icon, Answered answered) override;
    void completionMessage(const std::string &text, const std::string &mergedFilePath,
                           Answered answered) override;
    void refreshFileList() override;
    void mergeCompleted(const std::string &mergedFilePath) override;
    void mergeCancelled() override;
    // `differences` follows the order of `names`, entry for entry.
    void mergeAnyway(const std::vector<std::string> &names,
                     const std::vector<HeaderDifference> &differences,
                     std::function<void(HeaderAnswer)> answered) override;
    void leaveOut(const std::vector<std::string> &names) override;

private:
    void setBusyPointer(bool busy);

    // Not owned: the widgets must stay alive while the screen uses them, callbacks of open boxes
    // included.
    QWidget &m_window;
    QLabel &m_progress;
    MergeProgressBar &m_bar;
    FileList &m_files;
    QPushButton &m_merge;
    // Changed only in setBusyPointer(), together with the cursor itself.
    bool m_busy = false; // the busy pointer is on
    QPointer<QMessageBox> m_box; // the merge's box while it is open
};

} // namespace quorvel
