#pragma once

#include "merge/merge_view.h"

#include <QElapsedTimer>

class QLabel;
class QPushButton;
class QWidget;

namespace quorvel {

class FileList;

// The main window's side of one merge, on the window's own controls.
// Live for one press of Merge: the wait cursor it sets is taken off exactly
// once, by busyPointerOff() or at the latest when the view ends.
class WindowMergeView final : public MergeView {
public:
    WindowMergeView(QWidget &window, QLabel &progress, FileList &files, QPushButton &merge);
    ~WindowMergeView() override;
    Q_DISABLE_COPY_MOVE(WindowMergeView)

    void busyPointerOn() override;
    void busyPointerOff() override;
    void showProgress() override;
    void hideProgress() override;
    std::string progressCaption() const override;
    void setProgressCaption(const std::string &caption) override;
    void repaint() override;
    void message(const std::string &text, MessageIcon icon, const std::string &title) override;
    void refreshFileList() override;
    void mergeCompleted() override;

    // A merge of many small files toggles the caption thousands of times a
    // second; painting at most this often keeps the window current without
    // making the merge wait for the screen.
    static constexpr int RepaintIntervalMs = 30;

private:
    QWidget &m_window;
    QLabel &m_progress;
    FileList &m_files;
    QPushButton &m_merge;
    bool m_busy = false;
    QElapsedTimer m_sinceLastPaint;
};

} // namespace quorvel
