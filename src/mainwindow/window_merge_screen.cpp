/*
 * Shows the course of a merge on widgets it is handed: pointer, progress label and bar, merge
 * button, file list and message boxes. Calls that need an answer open a box, keep it in m_box and
 * hand the answer on through the callback they were given, so what follows the box belongs in that
 * callback and not after the call. Text for a box is first announced to the screen reader. The
 * destructor drops a box still tracked and gives back the pointer.
 */
#include "mainwindow/window_merge_screen.h"

#include "controls/directory_listing.h"
#include "controls/file_list.h"
#include "controls/message_box.h"
#include "controls/screen_reader_announcement.h"
#include "controls/show_in_folder.h"
#include "controls/visible_name.h"
#include "mainwindow/application.h"
#include "mainwindow/header_question.h"
#include "mainwindow/merge_progress_bar.h"
#include "mainwindow/merge_text.h"
#include "merge/base/messages.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include <set>

namespace quorvel {

WindowMergeScreen::WindowMergeScreen(QWidget &window, QLabel &progress, MergeProgressBar &bar,
                                     FileList &files, QPushButton &merge)
    : m_window(window), m_progress(progress), m_bar(bar), m_files(files), m_merge(merge)
{
}

// A box still open goes unanswered: what would follow its answer belongs
// to a merge that is gone.
WindowMergeScreen::~WindowMergeScreen()
{
    // m_box is a QPointer, so it is null here if the box has already been deleted.
    if (m_box) {
        // Cutting the box's signals first keeps anything connected to them from running during the
        // delete.
        m_box->disconnect();
        delete m_box;
    }
    // The override cursor belongs to the whole application and would outlast this object. If it is
    // already off, this does nothing.
    setBusyPointer(false);
}

void WindowMergeScreen::busyPointerOn()
{
    setBusyPointer(true);
}

void WindowMergeScreen::busyPointerOff()
{
    setBusyPointer(false);
}

void WindowMergeScreen::showProgress()
{
    m_progress.setVisible(true);
    m_bar.begin();
}

// message(), completionMessage() and mergeCancelled() end the bar as well, so one begin() can be
// followed by more than one end().
void WindowMergeScreen::hideProgress()
{
    m_progress.setVisible(false);
    m_bar.end();
}

// Read back from the label, with no copy kept here. Both this and setProgressCaption() convert as
// UTF-8, so a caption saved and set again comes back unchanged.
std::string WindowMergeScreen::progressCaption() const
{
    return m_progress.text().toStdString();
}

void WindowMergeScreen::setProgressCaption(const std::string &caption)
{
    m_progress.setText(QString::fromStdString(caption));
}

void WindowMergeScreen::repaint()
{
    // QWidget::repaint() paints at once, where update() would wait for the event loop.
    m_window.repaint();
}

void WindowMergeScreen::checking(std::size_t checked, std::size_t total)
{
    m_bar.checking(checked, total);
}

void WindowMergeScreen::progress(const MergeProgress &progress)
{
    m_bar.report(progress);
}

void WindowMergeScreen::finishing()
{
    // The context has to be the one the translations are filed under, or the lookup falls back to
    // the English text. Nothing in this class puts back the button's text or enables it again.
    m_merge.setText(QCoreApplication::translate("quorvel::frmMain", "Finishing..."));
    m_merge.setEnabled(false);
}

void WindowMergeScreen::message(const std::string &text, MessageIcon icon, Answered answered)
{
    m_bar.end(); // how far it got no longer matters
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    switch (icon) {
    case MessageIcon::None: boxIcon = QMessageBox::NoIcon; break;
    case MessageIcon::Information: boxIcon = QMessageBox::Information; break;
    case MessageIcon::Critical: boxIcon = QMessageBox::Critical; break;
    }
    // The window's wording of the merge is UTF-8 (WindowWording).
    AnnounceToScreenReader(m_window, QString::fromUtf8(text));
    // The callback is moved into the closure because it runs after this function may have
    // returned. m_box tracks one box at a time, so the boxes of a merge must follow one another.
    m_box = OpenMessage(&m_window, QString::fromUtf8(text), boxIcon, QMessageBox::Ok,
                        ApplicationTitle(), QMessageBox::NoButton,
                        [answered = std::move(answered)](QMessageBox::StandardButton) {
                            answered();
                        });
}

void WindowMergeScreen::completionMessage(const std::string &text,
                                          const std::string &mergedFilePath, Answered answered)
{
    m_bar.end();
    AnnounceToScreenReader(m_window, QString::fromUtf8(text));
    // Converted by its own function, not as UTF-8 like the text, since file names need not be
    // UTF-8. The closure below takes this copy, as the parameter is only a reference.
    const QString path = FromFileSystemPath(mergedFilePath);
    m_box = OpenMessageWithActions(
        &m_window, QString::fromUtf8(text), QMessageBox::NoIcon, ApplicationTitle(),
        {QCoreApplication::translate("quorvel::frmMain", "&Open File"),
         QCoreApplication::translate("quorvel::frmMain", "Show in &Folder")},
        [this, path, answered = std::move(answered)](int action) {
            // The number is the position in the list of labels above: 0 opens the file, 1 shows
            // its folder. Whatever the number, answered() runs, and it runs last: nothing of this
            // screen is used after it.
            if (action == 0)
                QDesktopServices::openUrl(QUrl::fromLocalFile(path));
            else if (action == 1)
                ShowInFolder(path, &m_window);
            answered();
        });
}

void WindowMergeScreen::refreshFileList()
{
    // The merge is over: this box is the window's, and outlives the merge.
    if (const OpenResult result = m_files.refresh(); !result.ok())
        OpenMessage(&m_window,
                    MergeText(kCannotOpen) + VisibleName(m_files.path()) + QStringLiteral(": ")
                        + result.failureReason,
                    QMessageBox::Critical, QMessageBox::Ok, ApplicationTitle(),
                    QMessageBox::NoButton, {});
}

// Leaves the bar alone; ending it is up to the calls that show a message or hide the progress.
void WindowMergeScreen::mergeCompleted(const std::string &mergedFilePath)
{
    m_merge.setEnabled(false);
    m_files.makeCurrent(FromFileSystemPath(mergedFilePath));
}

// Opens no box and takes no callback, so the announcement is the only notice given here.
void WindowMergeScreen::mergeCancelled()
{
    m_bar.end();
    AnnounceToScreenReader(m_window,
                           QCoreApplication::translate("quorvel::frmMain", "Merge cancelled"));
}

// For several files, the lines of the first that differs.
void WindowMergeScreen::mergeAnyway(const std::vector<std::string> &names,
                                    const std::vector<HeaderDifference> &differences,
                                    std::function<void(HeaderAnswer)> answered)
{
    const QString question = HeaderDiffersQuestion(names);
    // front() on an empty vector is undefined, so both are checked. The two run in parallel: for
    // names b.txt and c.txt, the first difference is that of b.txt.
    const QStringList lines = names.empty() || differences.empty()
                                  ? QStringList()
                                  : HeaderDifferenceLines(names.front(), differences.front());
    AnnounceToScreenReader(m_window, question);
    m_box = OpenMessageWithChoices(
        &m_window, question, lines, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
        ApplicationTitle(), QMessageBox::No,
        {QCoreApplication::translate("quorvel::frmMain", "&Leave These Files Out")},
        [answered = std::move(answered)](QMessageBox::StandardButton button, int choice) {
            // The extra choice is tested first, as the button alone cannot tell it apart. Without
            // it, anything but Yes counts as DoNotMerge.
            if (choice == 0)
                answered(HeaderAnswer::LeaveOut);
            else
                answered(button == QMessageBox::Yes ? HeaderAnswer::MergeAnyway
                                                    : HeaderAnswer::DoNotMerge);
        });
}

// Unmarks by exact name: with a.txt, b.txt and c.txt listed and c.txt given, only index 2 is
// unmarked. A name that is not listed is ignored.
void WindowMergeScreen::leaveOut(const std::vector<std::string> &names)
{
    const std::set<std::string> leftOut(names.begin(), names.end());
    const std::vector<std::string> &listed = m_files.fileNames();
    for (std::size_t index = 0; index < listed.size(); ++index)
        if (leftOut.contains(listed[index]))
            m_files.setSelected(static_cast<int>(index), false);
}

// The busy pointer with an arrow: the window still takes Cancel, Exit and
// Help while the merge runs.
void WindowMergeScreen::setBusyPointer(bool busy)
{
    // Qt stacks override cursors, so each one set needs one restore. This guard keeps repeated
    // calls from setting a second, or from removing one that this screen did not set.
    if (busy == m_busy)
        return;
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
    m_busy = busy;
}

} // namespace quorvel
