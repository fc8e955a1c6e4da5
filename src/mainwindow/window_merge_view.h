#pragma once

#include "merge/merge_settings.h"
#include "merge/merge_view.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class QEventLoop;
class QLabel;
class QPushButton;
class QWidget;

namespace quorvel {

class FileList;

// The main window's side of one merge. run() starts the merge engine on a
// thread of its own and returns when the merge has ended; meanwhile the
// window keeps painting and answering the desktop, and input to its controls
// and menu is refused. The engine calls the operations below on its thread;
// each is carried to the GUI thread and done there, in the order called.
class WindowMergeView final : public MergeView {
public:
    WindowMergeView(QWidget &window, QLabel &progress, FileList &files, QPushButton &merge);
    ~WindowMergeView() override;
    Q_DISABLE_COPY_MOVE(WindowMergeView)

    // Merges by `settings` and returns when the engine has finished, or has
    // stopped because stop() was called or the application quit.
    void run(const MergeSettings &settings);

    // Tells a running merge to stop at its next call to this view, at the
    // latest before the next block of the file it copies: the engine unwinds, which deletes an incomplete output file, and the
    // window shows nothing more of the merge. For the program's end.
    void stop();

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
    // Stops a merge told to stop between two blocks of a long file.
    bool stopRequested() override;

    // Carried operations reach the GUI thread in batches, at most this
    // often: a merge of many small files changes the caption thousands of
    // times a second, and each batch ends in at most two paints of the window.
    static constexpr int BatchIntervalMs = 60;

private:
    // Queues `operation` to run on the GUI thread after every operation
    // queued before it. Throws once the merge has been told to stop.
    void carry(std::function<void()> operation, bool urgent = false);
    // The same, and waits until the operation has run there.
    void carryAndWait(std::function<void()> operation);
    // Asks the GUI thread to run the queue, now or at the next batch.
    void postDrain(bool urgent);

    // On the GUI thread: runs the queued operations in order.
    void drainSoon(bool urgent);
    void drain();

    // The operations as the GUI thread does them.
    void setBusyPointer(bool busy);
    void repaintNow();
    void showMessageNow(const std::string &text, MessageIcon icon, const std::string &title);
    void refreshFileListNow();

    QWidget &m_window;
    QLabel &m_progress;
    FileList &m_files;
    QPushButton &m_merge;
    std::string m_caption; // engine thread only: the caption last set

    // GUI thread only.
    bool m_busy = false;             // the wait cursor is on
    bool m_paintedThisBatch = false; // repaint() has painted in this batch
    QEventLoop *m_untilEnded = nullptr;
    QElapsedTimer m_sinceBatch;
    QTimer m_batchTimer;
    QObject m_receiver; // carried operations run on it, in the GUI thread

    // Shared by both threads.
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    std::condition_variable m_operationDone;
    std::vector<std::function<void()>> m_queue; // guarded by m_mutex
    bool m_drainPosted = false;                 // guarded by m_mutex
    bool m_ended = false;                       // guarded by m_mutex: the engine returned
};

} // namespace quorvel
