#include "mainwindow/window_merge_view.h"

#include "controls/file_list.h"
#include "controls/message_box.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace quorvel {

WindowMergeView::WindowMergeView(QWidget &window, QLabel &progress, FileList &files,
                                 QPushButton &merge)
    : m_window(window), m_progress(progress), m_files(files), m_merge(merge)
{
}

WindowMergeView::~WindowMergeView()
{
    busyPointerOff();
}

void WindowMergeView::busyPointerOn()
{
    if (m_busy)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_busy = true;
}

void WindowMergeView::busyPointerOff()
{
    if (!m_busy)
        return;
    QApplication::restoreOverrideCursor();
    m_busy = false;
}

void WindowMergeView::showProgress()
{
    m_progress.setVisible(true);
}

void WindowMergeView::hideProgress()
{
    m_progress.setVisible(false);
}

std::string WindowMergeView::progressCaption() const
{
    return m_progress.text().toStdString();
}

void WindowMergeView::setProgressCaption(const std::string &caption)
{
    m_progress.setText(QString::fromStdString(caption));
}

void WindowMergeView::repaint()
{
    if (m_sinceLastPaint.isValid() && m_sinceLastPaint.elapsed() < RepaintIntervalMs)
        return;
    m_window.repaint(); // paints now, without returning to the event loop
    m_sinceLastPaint.start();
}

void WindowMergeView::message(const std::string &text, MessageIcon icon,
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

void WindowMergeView::refreshFileList()
{
    if (const OpenResult result = m_files.refresh(); !result.ok())
        ShowMessage(&m_window,
                    QStringLiteral("Cannot open ") + m_files.path() + QStringLiteral(": ")
                        + result.failureReason,
                    QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Quorvel"));
}

void WindowMergeView::mergeCompleted()
{
    m_merge.setEnabled(false);
}

} // namespace quorvel
