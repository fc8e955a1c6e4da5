#include "mainwindow/window_merge_view.h"

#include "controls/file_list.h"
#include "controls/message_box.h"
#include "merge/merge_command.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include <memory>
#include <thread>

namespace quorvel {

namespace {

// Thrown into the engine by an operation called after stop(); the engine
// unwinds (deleting an incomplete output) and run() swallows it.
struct MergeStopped {};

// While it lives, the keys, clicks and drops meant for one window, its menu
// included, are dropped. The window is not disabled, so nothing greys out,
// and other windows (message boxes, help windows) work as usual.
class InputRefusal final : public QObject {
public:
    explicit InputRefusal(QWidget &window) : m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputRefusal() override { QCoreApplication::instance()->removeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(InputRefusal)

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!isInput(event->type()))
            return false;
        // Input from the desktop reaches the window's native window first;
        // refused there, a click does not even move the focus.
        if (watched == m_window.windowHandle())
            return true;
        return watched->isWidgetType() && belongsToWindow(*static_cast<QWidget *>(watched));
    }

private:
    static bool isInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
        }
    }

    // The window itself, its controls, and a menu popped up from them.
    bool belongsToWindow(const QWidget &widget) const
    {
        const QWidget *window = widget.window();
        if (window->windowType() == Qt::Popup && window->parentWidget() != nullptr)
            window = window->parentWidget()->window();
        return window == &m_window;
    }

    QWidget &m_window;
};

} // namespace

WindowMergeView::WindowMergeView(QWidget &window, QLabel &progress, FileList &files,
                                 QPushButton &merge)
    : m_window(window), m_progress(progress), m_files(files), m_merge(merge),
      m_caption(progress.text().toStdString())
{
    m_batchTimer.setSingleShot(true);
    QObject::connect(&m_batchTimer, &QTimer::timeout, &m_receiver, [this] { drain(); });
}

WindowMergeView::~WindowMergeView()
{
    setBusyPointer(false);
}

void WindowMergeView::run(const MergeSettings &settings)
{
    const InputRefusal refusal(m_window);
    QEventLoop untilEnded;
    m_untilEnded = &untilEnded;
    std::thread engine([this, &settings] {
        try {
            MergeSelectedFiles(settings, *this);
        } catch (const MergeStopped &) {
            // The program is ending; the engine has cleaned up.
        }
        {
            const std::lock_guard lock(m_mutex);
            m_ended = true;
        }
        postDrain(true); // ends the loop behind every operation carried over
    });
    untilEnded.exec();
    // The loop also ends early when the application quits (the window was
    // closed): then the merge must stop before this view goes away.
    stop();
    engine.join();
    m_untilEnded = nullptr;
}

void WindowMergeView::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_operationDone.notify_all();
}

void WindowMergeView::carry(std::function<void()> operation, bool urgent)
{
    if (m_stopping)
        throw MergeStopped();
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(operation));
    }
    postDrain(urgent);
}

void WindowMergeView::carryAndWait(std::function<void()> operation)
{
    auto done = std::make_shared<bool>(false); // guarded by m_mutex
    carry(
        [this, done, operation = std::move(operation)] {
            operation();
            {
                const std::lock_guard lock(m_mutex);
                *done = true;
            }
            m_operationDone.notify_all();
        },
        true);
    std::unique_lock lock(m_mutex);
    m_operationDone.wait(lock, [this, &done] { return *done || m_stopping; });
    if (!*done)
        throw MergeStopped();
}

void WindowMergeView::postDrain(bool urgent)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_drainPosted && !urgent)
            return; // a drain is on its way and will take this one too
        m_drainPosted = true;
    }
    QMetaObject::invokeMethod(
        &m_receiver, [this, urgent] { drainSoon(urgent); }, Qt::QueuedConnection);
}

void WindowMergeView::drainSoon(bool urgent)
{
    const qint64 sinceBatch = m_sinceBatch.isValid() ? m_sinceBatch.elapsed() : BatchIntervalMs;
    if (urgent || sinceBatch >= BatchIntervalMs)
        drain();
    else if (!m_batchTimer.isActive())
        m_batchTimer.start(static_cast<int>(BatchIntervalMs - sinceBatch));
}

void WindowMergeView::drain()
{
    m_batchTimer.stop();
    std::vector<std::function<void()>> batch;
    bool endsTheMerge = false;
    {
        const std::lock_guard lock(m_mutex);
        // Ended before this swap: the batch holds the last operation.
        endsTheMerge = m_ended;
        batch.swap(m_queue);
        m_drainPosted = false;
    }
    m_sinceBatch.start();
    m_paintedThisBatch = false;
    for (const std::function<void()> &operation : batch) {
        if (m_stopping)
            break; // the program is ending: show nothing more
        operation();
    }
    if (endsTheMerge && m_untilEnded != nullptr)
        m_untilEnded->quit();
}

void WindowMergeView::busyPointerOn()
{
    carry([this] { setBusyPointer(true); });
}

void WindowMergeView::busyPointerOff()
{
    carry([this] { setBusyPointer(false); });
}

void WindowMergeView::showProgress()
{
    carry([this] { m_progress.setVisible(true); });
}

void WindowMergeView::hideProgress()
{
    carry([this] { m_progress.setVisible(false); });
}

// The label changes only through this view while a merge runs, so the
// caption last set is the label's caption, without a wait for the GUI thread.
std::string WindowMergeView::progressCaption() const
{
    return m_caption;
}

void WindowMergeView::setProgressCaption(const std::string &caption)
{
    m_caption = caption;
    carry([this, text = QString::fromStdString(caption)] { m_progress.setText(text); });
}

void WindowMergeView::repaint()
{
    carry([this] { repaintNow(); });
}

void WindowMergeView::message(const std::string &text, MessageIcon icon,
                              const std::string &title)
{
    carryAndWait([this, text, icon, title] { showMessageNow(text, icon, title); });
}

void WindowMergeView::refreshFileList()
{
    carry([this] { refreshFileListNow(); });
}

void WindowMergeView::mergeCompleted()
{
    carry([this] { m_merge.setEnabled(false); });
}

bool WindowMergeView::stopRequested()
{
    // Only a look at the flag: this runs every 256 KiB of input.
    return m_stopping;
}

void WindowMergeView::setBusyPointer(bool busy)
{
    if (busy == m_busy)
        return;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    m_busy = busy;
}

// Paints the whole window at once, so the progress label is seen even when
// a batch shows and hides it; once per batch is enough, since the event
// loop paints whatever changes after it.
void WindowMergeView::repaintNow()
{
    if (m_paintedThisBatch)
        return;
    m_window.repaint();
    m_paintedThisBatch = true;
}

void WindowMergeView::showMessageNow(const std::string &text, MessageIcon icon,
                                     const std::string &title)
{
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    switch (icon) {
    case MessageIcon::None: boxIcon = QMessageBox::NoIcon; break;
    case MessageIcon::Information: boxIcon = QMessageBox::Information; break;
    case MessageIcon::Critical: boxIcon = QMessageBox::Critical; break;
    }
    // Texts from the engine carry paths in the file system's encoding.
    ShowMessage(&m_window, QString::fromLocal8Bit(text), boxIcon, QMessageBox::Ok,
                QString::fromLocal8Bit(title));
}

void WindowMergeView::refreshFileListNow()
{
    if (const OpenResult result = m_files.refresh(); !result.ok())
        ShowMessage(&m_window,
                    QStringLiteral("Cannot open ") + m_files.path() + QStringLiteral(": ")
                        + result.failureReason,
                    QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Quorvel"));
}

} // namespace quorvel
