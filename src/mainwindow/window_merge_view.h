#pragma once

#include "merge/merge_settings.h"
#include "merge/merge_view.h"

#include <QElapsedTimer>
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class QLabel;
class QPushButton;
class QThread;
class QWidget;

namespace quorvel {

class FileList;
class MergeProgressBar;

// The main window's side of one merge. start() runs the merge engine on a
// thread of its own and returns at once. The engine calls the operations
// below on that thread; each is carried to the GUI thread with a queued
// call, which keeps their order, and done there. The window stays alive
// meanwhile: it paints, and it can stop the merge.
class WindowMergeView final : public QObject, public MergeView {
    Q_OBJECT

public:
    WindowMergeView(QWidget &window, QLabel &progress, MergeProgressBar &bar, FileList &files,
                    QPushButton &merge);
    // Stops a merge still running and waits until the engine has unwound,
    // which deletes an incomplete output; nothing more of it is shown.
    ~WindowMergeView() override;
    Q_DISABLE_COPY_MOVE(WindowMergeView)

    void start(const MergeSettings &settings);

    // Asks the engine to stop before its next block; it unwinds, leaving
    // nothing behind, and the window hears mergeCancelled.
    void stop();

    // The outcome is known: a message is about to show, the merge was
    // cancelled, or it has ended. From then on it cannot be stopped.
    bool settled() const { return m_settled; }

    void busyPointerOn() override;
    void busyPointerOff() override;
    void showProgress() override;
    void hideProgress() override;
    std::string progressCaption() const override;
    void setProgressCaption(const std::string &caption) override;
    void repaint() override;
    void message(const std::string &text, MessageIcon icon, const std::string &title) override;
    void refreshFileList() override;
    void mergeCompleted(const std::string &mergedFilePath) override;
    void progress(std::uint64_t done, std::uint64_t total) override;
    bool stopRequested() override;
    void mergeCancelled() override;

    // A merge of many small files changes the caption thousands of times a
    // second; the changes reach the window at most this often, each with
    // one paint.
    static constexpr int CaptionIntervalMs = 60;

signals:
    // On the GUI thread, once: the outcome is known (see settled()).
    void outcomeKnown();
    // On the GUI thread, after every operation of the merge has been done:
    // the engine has returned.
    void finished();

private:
    // Engine thread: runs `operation` on the GUI thread after every
    // operation carried before it, caption changes held back included.
    template <typename Operation>
    void carry(Operation operation);
    void post(std::function<void()> operation);
    void sendCaptionIfDue();
    void sendCaption();

    // GUI thread.
    void settle();
    void setBusyPointer(bool busy);
    void showMessageNow(const std::string &text, MessageIcon icon, const std::string &title);
    void refreshFileListNow();

    QWidget &m_window;
    QLabel &m_progress;
    MergeProgressBar &m_bar;
    FileList &m_files;
    QPushButton &m_merge;
    std::unique_ptr<QThread> m_engine;

    // Engine thread only.
    std::string m_caption;          // the caption last set
    bool m_captionUnsent = false;   // set since the last one carried over
    bool m_repaintUnsent = false;   // a repaint asked for since then
    QElapsedTimer m_sinceCaptionSent;

    // GUI thread only.
    bool m_busy = false; // the busy pointer is on
    bool m_settled = false;

    // Shared: the stop flag, and the wait for a message box to close.
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_messageClosed = false; // guarded by m_mutex
};

} // namespace quorvel
