// The file selection panel: the drive, directory and file lists in step,
// the two counters and the rule that enables Merge.
#include "mainwindow/frm_main.h"

#include "controls/dir_list.h"
#include "controls/drive_list.h"
#include "controls/file_list.h"
#include "controls/message_box.h"

#include <QLabel>
#include <QPushButton>

void frmMain::Form_Load()
{
    showTotalCaption();
    recount();
}

void frmMain::DriveList_Change()
{
    DriveIndex = DriveList->listIndex();
    // Opening the drive raises DirList's Change, which moves the file list,
    // the counters and Merge before setPath returns.
    if (!DirList->setPath(DriveList->entry(DriveIndex)).ok())
        quorvel::ShowMessage(this, QStringLiteral("Drive is not available"),
                             QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Quorvel"));
}

void frmMain::DirList_Change()
{
    const QString directory = DirList->entry(-1);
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

void frmMain::cmdSelectAll_Click()
{
    const quorvel::FileList::MarkingBatch batch(*FileList); // one Click when done
    const int count = FileList->listCount();
    for (SelectAllIndex = 0; SelectAllIndex < count; ++SelectAllIndex)
        FileList->setSelected(SelectAllIndex, true);
}

void frmMain::showTotalCaption()
{
    lblWorkingTotal->setText(QStringLiteral("Total Files: ")
                             + QString::number(FileList->listCount()));
}

void frmMain::recount()
{
    SelectedCount = 0;
    const int count = FileList->listCount();
    for (FileIndex = 0; FileIndex < count; ++FileIndex)
        if (FileList->isSelected(FileIndex))
            ++SelectedCount;
    lblWorkingSelected->setText(QStringLiteral("Selected Files: ")
                                + QString::number(SelectedCount));
}

void frmMain::applyMergeRule()
{
    cmdMerge->setEnabled(SelectedCount > 0);
}

void frmMain::reportCannotOpen(const QString &path, const QString &reason)
{
    quorvel::ShowMessage(this, QStringLiteral("Cannot open ") + path + QStringLiteral(": ") + reason,
                         QMessageBox::Critical, QMessageBox::Ok, QStringLiteral("Quorvel"));
}
