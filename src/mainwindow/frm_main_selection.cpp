// The file selection panel: the drive, directory and file lists in step,
// the two counters and the rule that enables Merge.
#include "mainwindow/frm_main.h"

#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "controls/eliding_label.h"
#include "controls/file_list.h"
#include "controls/message_sequence.h"
#include "controls/visible_name.h"
#include "mainwindow/application.h"
#include "mainwindow/merge_text.h"
#include "merge/base/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace quorvel {

namespace {

// The folder a named path stands for: itself, or a file's folder.
QString FolderOf(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir() ? info.absolutePath() : info.absoluteFilePath();
}

} // namespace

void frmMain::Form_Load()
{
    // A start directory that cannot be read is reported once; the directory
    // list has opened the nearest one it could, and the file list follows it.
    if (const quorvel::OpenResult start = DirList->startFailure(); !start.ok()) {
        reportCannotOpen(DirList->startDirectory(), start.failureReason);
        FileList->setPath(DirList->entry(-1));
        DriveList->showVolumeOf(DirList->entry(-1));
    }
    showTotalCaption();
    recount();
}

void frmMain::openStartDirectory(const QString &path)
{
    const QString folder = FolderOf(path);
    if (const quorvel::OpenResult result = DirList->openNearest(folder); !result.ok())
        reportCannotOpen(folder, result.failureReason);
}

// A remembered directory that is gone now (a stick removed, a temporary
// folder cleaned) is no fault of the person's: its nearest readable
// ancestor opens, and the window says so under the file selection frame,
// until another directory opens, instead of a box before the window shows.
void frmMain::openRememberedDirectory(const QString &path)
{
    const QString folder = FolderOf(path);
    if (const quorvel::OpenResult result = DirList->openNearest(folder); !result.ok())
        lblOutputDirectory->setFullText(quorvel::MergeText(quorvel::kCannotOpen)
                                        + quorvel::VisibleName(QDir::toNativeSeparators(folder))
                                        + QStringLiteral(": ") + result.failureReason);
}

void frmMain::openStartPaths(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    // The first path names the folder; one that is no file is that folder
    // itself (or, when it cannot be read, the folder that opened instead).
    openStartDirectory(paths.first());
    showKindOfNamedFile(QFileInfo(paths.first()).fileName());
    const QString folder = QFileInfo(DirList->entry(-1)).canonicalFilePath();
    QStringList unlisted;
    {
        quorvel::FileList::MarkingBatch batch(*FileList);
        for (qsizetype i = 0; i < paths.size(); ++i) {
            const QFileInfo file(paths.at(i));
            if (i == 0 && (!file.exists() || file.isDir()))
                continue;
            const auto listed = std::find(FileList->fileNames().begin(), FileList->fileNames().end(),
                                          QFile::encodeName(file.fileName()).toStdString());
            if (file.isFile() && QFileInfo(file.absolutePath()).canonicalFilePath() == folder
                && listed != FileList->fileNames().end())
                FileList->setSelected(static_cast<int>(listed - FileList->fileNames().begin()), true);
            else
                unlisted << quorvel::VisibleName(QDir::toNativeSeparators(file.absoluteFilePath()));
        }
    }
    if (!unlisted.isEmpty())
        m_boxes->open(tr("These files are not listed in %1 and stay unmarked:\n%2")
                          .arg(quorvel::VisibleName(QDir::toNativeSeparators(DirList->entry(-1))),
                               unlisted.join(QLatin1Char('\n'))),
                      QMessageBox::Warning, QMessageBox::Ok, quorvel::ApplicationTitle());
}

void frmMain::DriveList_Change()
{
    DriveIndex = DriveList->listIndex();
    // Opening the drive raises DirList's Change, which moves the file list,
    // the counters and Merge before setPath returns.
    // Nothing follows the message: the drive list names the drive picked
    // until the open directory moves, meanwhile too.
    if (!DirList->setPath(DriveList->entry(DriveIndex)).ok())
        m_boxes->open(quorvel::MergeText(quorvel::kDriveNotAvailable), QMessageBox::Critical,
                      QMessageBox::Ok, quorvel::ApplicationTitle());
}

void frmMain::DirList_Change()
{
    showOutputDirectory(); // in place of a note about the remembered directory
    const QString directory = DirList->entry(-1);
    DriveList->showVolumeOf(directory);
    // The directory list has just read this directory, so this fails only
    // when it vanishes in between; the list then stays empty.
    if (const quorvel::OpenResult result = FileList->setPath(directory); !result.ok())
        reportCannotOpen(directory, result.failureReason);
    showTotalCaption();
    recount();
    applyMergeRule();
}

void frmMain::DirList_OpenFailed(const QString &path, const QString &reason)
{
    reportCannotOpen(path, reason);
}

void frmMain::FileList_Click()
{
    recount();
    applyMergeRule();
}

// The list was read again at the end of a merge: the captions describe the
// list on screen. Merge is left to the merge, which disables it.
void frmMain::FileList_Refreshed()
{
    showTotalCaption();
    recount();
}

// The open directory changed outside the program: the counters and Merge
// follow the list. During a merge, Merge belongs to the merge.
void frmMain::FileList_Reread()
{
    showTotalCaption();
    recount();
    if (!m_merge)
        applyMergeRule();
}

// F5: both lists read the open directory again.
void frmMain::readListsAgain()
{
    DirList->reread();
    if (const quorvel::OpenResult result = FileList->reread(); !result.ok())
        reportCannotOpen(FileList->path(), result.failureReason);
}

// A button disabled while it has the focus asks its window for the next
// control; for Merge that is Exit, where Enter would ask to end the program.
// The focus goes to the file list instead, where the next marks are made.
bool frmMain::focusNextPrevChild(bool next)
{
    if (focusWidget() == cmdMerge && !cmdMerge->isEnabled()) {
        FileList->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QMainWindow::focusNextPrevChild(next);
}

void frmMain::cmdSelectAll_Click()
{
    const quorvel::FileList::MarkingBatch batch(*FileList); // one Click when done
    const int count = FileList->listCount();
    // The walk's position is the window's SelectAllIndex, not a local: it is
    // window state like the counters, and keeps where the last walk ended.
    // Earlier merges are left as they are: marked with the rest, the next
    // merge would hold the first one twice.
    for (SelectAllIndex = 0; SelectAllIndex < count; ++SelectAllIndex)
        if (!FileList->isEarlierMerge(SelectAllIndex))
            FileList->setSelected(SelectAllIndex, true);
}

void frmMain::showTotalCaption()
{
    lblWorkingTotal->setText(tr("Total Files: %1").arg(FileList->listCount()));
}

void frmMain::recount()
{
    SelectedCount = 0;
    int othersUnmarked = 0;
    int earlierMergesUnmarked = 0;
    const int count = FileList->listCount();
    // FileIndex, like SelectAllIndex, is the window's own variable.
    for (FileIndex = 0; FileIndex < count; ++FileIndex) {
        if (FileList->isSelected(FileIndex))
            ++SelectedCount;
        else if (FileList->isEarlierMerge(FileIndex))
            ++earlierMergesUnmarked;
        else
            ++othersUnmarked;
    }
    // Every file marked but earlier merges, as Select All leaves them: the
    // counter says what was left out.
    if (SelectedCount > 0 && othersUnmarked == 0 && earlierMergesUnmarked == 1)
        lblWorkingSelected->setFullText(
            tr("Selected Files: %1 (1 earlier merge left out)").arg(SelectedCount));
    else if (SelectedCount > 0 && othersUnmarked == 0 && earlierMergesUnmarked > 1)
        lblWorkingSelected->setFullText(
            tr("Selected Files: %1 (%2 earlier merges left out)")
                .arg(QString::number(SelectedCount), QString::number(earlierMergesUnmarked)));
    else
        lblWorkingSelected->setFullText(tr("Selected Files: %1").arg(SelectedCount));
}

void frmMain::applyMergeRule()
{
    cmdMerge->setEnabled(SelectedCount > 0);
}

void frmMain::reportCannotOpen(const QString &path, const QString &reason)
{
    m_boxes->open(quorvel::MergeText(quorvel::kCannotOpen) + quorvel::VisibleName(path)
                      + QStringLiteral(": ") + reason,
                  QMessageBox::Critical, QMessageBox::Ok, quorvel::ApplicationTitle());
}

} // namespace quorvel
