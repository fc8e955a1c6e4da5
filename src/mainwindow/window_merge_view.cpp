#include "mainwindow/window_merge_view.h"

#include "controls/file_list.h"
#include "controls/message_box.h"
#include "controls/screen_reader_announcement.h"
#include "mainwindow/application.h"
#include "mainwindow/merge_progress_bar.h"
#include "merge/merge_command.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QThread>

#include <functional>
#include <utility>

namespace quorvel {

WindowMergeView::WindowMergeView(QWidget &window, QLabel &progress, MergeProgressBar &bar,
                                 FileList &files, QPushButton &merge)
    : m_window(window), m_progress(progress), m_bar(bar), m_files(files), m_merge(merge),
      m_caption(progress.text().toStdString())
{
}

WindowMergeView::~WindowMergeView()
{
    if (m_engine) {
        stop();
        m_engine->wait();
    }
    setBusyPointer(false);
}

void WindowMergeView::start(const MergeSettings &settings)
{
    m_engine.reset(QThread::create([this, settings] {
        MergeSelectedFiles(settings, *this);
        sendCaption(); // none is left behind
    }));
    m_engine->setObjectName(QStringLiteral("merge"));
    // Queued behind every operation the engine carried over.
    connect(m_engine.get(), &QThread::finished, this, [this] {
        settle();
        emit finished();
    }, Qt::QueuedConnection);
    m_engine->start();
}

void WindowMergeView::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
}

// Queued calls from one thread to one receiver run in the order posted; a
// call still queued when this view is destroyed is dropped with it.
void WindowMergeView::post(std::function<void()> operation)
{
    QMetaObject::invokeMethod(this, std::move(operation), Qt::QueuedConnection);
}

template <typename Operation>
void WindowMergeView::carry(Operation operation)
{
    sendCaption();
    post(std::move(operation));
}

void WindowMergeView::sendCaptionIfDue()
{
    if (!m_sinceCaptionSent.isValid() || m_sinceCaptionSent.elapsed() >= CaptionIntervalMs)
        sendCaption();
}

// The caption last set and one paint of the window, for every change and
// repaint since the last time.
void WindowMergeView::sendCaption()
{
    if (!m_captionUnsent && !m_repaintUnsent)
        return;
    post([this, caption = QString::fromStdString(m_caption), setCaption = m_captionUnsent,
          paint = m_repaintUnsent] {
        if (setCaption)
            m_progress.setText(caption);
        if (paint)
            m_window.repaint();
    });
    m_captionUnsent = false;
    m_repaintUnsent = false;
    m_sinceCaptionSent.start();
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
    carry([this] {
        m_progress.setVisible(true);
        m_bar.begin();
    });
}

void WindowMergeView::hideProgress()
{
    carry([this] {
        m_progress.setVisible(false);
        m_bar.end();
    });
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
    m_captionUnsent = true;
    sendCaptionIfDue();
}

void WindowMergeView::repaint()
{
    m_repaintUnsent = true;
    sendCaptionIfDue();
}

void WindowMergeView::message(const std::string &text, MessageIcon icon,
                              const std::string &title)
{
    {
        const std::lock_guard lock(m_mutex);
        m_messageClosed = false;
    }
    carry([this, text, icon, title] {
        settle();
        showMessageNow(text, icon, title);
        {
            const std::lock_guard lock(m_mutex);
            m_messageClosed = true;
        }
        m_wake.notify_all();
    });
    // Told to stop meanwhile, the view is going away: the box goes with it.
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_messageClosed || m_stopping; });
}

void WindowMergeView::refreshFileList()
{
    carry([this] { refreshFileListNow(); });
}

void WindowMergeView::mergeCompleted(const std::string &mergedFilePath)
{
    carry([this, path = FromFileSystemPath(mergedFilePath)] {
        m_merge.setEnabled(false);
        m_files.makeCurrent(path);
    });
}

void WindowMergeView::progress(std::uint64_t done, std::uint64_t total)
{
    carry([this, done, total] { m_bar.report(done, total); });
}

bool WindowMergeView::stopRequested()
{
    // Only a look at the flag: this runs every 256 KiB of input.
    return m_stopping;
}

void WindowMergeView::mergeCancelled()
{
    carry([this] {
        settle();
        AnnounceToScreenReader(m_window, QStringLiteral("Merge cancelled"));
    });
}

void WindowMergeView::settle()
{
    if (m_settled)
        return;
    m_settled = true;
    m_bar.end(); // how far it got no longer matters
    emit outcomeKnown();
}

// The busy pointer with an arrow: the window still takes Cancel, Exit and
// Help while the merge runs.
void WindowMergeView::setBusyPointer(bool busy)
{
    if (busy == m_busy)
        return;
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
    m_busy = busy;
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
    AnnounceToScreenReader(m_window, QString::fromLocal8Bit(text));
    ShowMessage(&m_window, QString::fromLocal8Bit(text), boxIcon, QMessageBox::Ok,
                QString::fromLocal8Bit(title));
}

void WindowMergeView::refreshFileListNow()
{
    if (const OpenResult result = m_files.refresh(); !result.ok())
        ShowMessage(&m_window,
                    QStringLiteral("Cannot open ") + m_files.path() + QStringLiteral(": ")
                        + result.failureReason,
                    QMessageBox::Critical, QMessageBox::Ok, ApplicationTitle());
}

} // namespace quorvel
