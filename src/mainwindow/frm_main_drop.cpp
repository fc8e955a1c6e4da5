// What a file manager drops on the window. A folder opens. Files open their
// folder with exactly them marked, as when the command line names them;
// files of several folders open the deepest folder that holds them all,
// with its subfolders listed.
#include "mainwindow/frm_main.h"

#include "controls/dir_list.h"
#include "controls/file_list.h"
#include "controls/message_box.h"
#include "controls/visible_name.h"
#include "mainwindow/application.h"
#include "mainwindow/dropped_paths.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>

#include <algorithm>

namespace quorvel {

void frmMain::dragEnterEvent(QDragEnterEvent *event)
{
    // The lists keep still while a merge runs.
    if (!m_merge && !DroppedLocalPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent *event)
{
    const QStringList paths = DroppedLocalPaths(event->mimeData());
    if (m_merge || paths.isEmpty())
        return;
    event->acceptProposedAction();
    if (paths.size() == 1 && QFileInfo(paths.first()).isDir())
        openDroppedFolder(paths.first());
    else
        openDroppedFiles(paths);
}

// As if the folder had been chosen in the directory list.
void frmMain::openDroppedFolder(const QString &folder)
{
    if (const quorvel::OpenResult result = DirList->openDirectory(folder); !result.ok())
        reportCannotOpen(folder, result.failureReason);
}

void frmMain::openDroppedFiles(const QStringList &paths)
{
    // The files first, so the folder of the first one opens, as from the
    // command line; folders and missing files after them are named as not
    // listed.
    QStringList ordered;
    QStringList folders;
    for (const QString &path : paths) {
        const QFileInfo file(path);
        if (!file.isFile())
            continue;
        ordered << path;
        const QString folder = QFileInfo(file.canonicalFilePath()).absolutePath();
        if (!folders.contains(folder))
            folders << folder;
    }
    for (const QString &path : paths)
        if (!QFileInfo(path).isFile())
            ordered << path;

    if (folders.size() < 2) {
        unmarkAll(); // exactly the dropped files end up marked
        openStartPaths(ordered);
        return;
    }
    const QString common = CommonFolder(folders);
    if (common == QLatin1String("/")) {
        QStringList shown;
        for (const QString &folder : folders)
            shown << VisibleName(QDir::toNativeSeparators(folder));
        OpenMessage(this,
                    tr("The dropped files share no folder but the root of the file system, "
                       "which is not listed with all its subfolders. Drop files that lie under "
                       "one folder. Their folders:\n%1")
                        .arg(shown.join(QLatin1Char('\n'))),
                    QMessageBox::Warning, QMessageBox::Ok, ApplicationTitle(), QMessageBox::Ok,
                    [](QMessageBox::StandardButton) {});
        return;
    }
    unmarkAll();
    if (const OpenResult result = DirList->openDirectory(common); !result.ok()) {
        reportCannotOpen(common, result.failureReason);
        return;
    }
    showKindOfNamedFile(QFileInfo(ordered.first()).fileName());
    mnuShowSubfolders->setChecked(true);
    markDroppedFiles(common, ordered);
}

// Marks each file by its path below `folder`, as the list shows it with
// subfolders; the ones it does not list are named in one message.
void frmMain::markDroppedFiles(const QString &folder, const QStringList &paths)
{
    const QDir top(folder);
    const std::vector<std::string> &listed = FileList->fileNames();
    QStringList unlisted;
    {
        FileList::MarkingBatch batch(*FileList);
        for (const QString &path : paths) {
            const QFileInfo file(path);
            const std::string shown = ToFileSystemPath(top.relativeFilePath(file.canonicalFilePath()));
            const auto found =
                file.isFile() ? std::find(listed.begin(), listed.end(), shown) : listed.end();
            if (found != listed.end())
                FileList->setSelected(static_cast<int>(found - listed.begin()), true);
            else
                unlisted << VisibleName(QDir::toNativeSeparators(file.absoluteFilePath()));
        }
    }
    if (unlisted.isEmpty())
        return;
    OpenMessage(this,
                tr("These files are not listed in %1 and stay unmarked:\n%2")
                    .arg(VisibleName(QDir::toNativeSeparators(folder)),
                         unlisted.join(QLatin1Char('\n'))),
                QMessageBox::Warning, QMessageBox::Ok, ApplicationTitle(), QMessageBox::Ok,
                [](QMessageBox::StandardButton) {});
}

void frmMain::unmarkAll()
{
    const FileList::MarkingBatch batch(*FileList);
    for (int index = 0; index < FileList->listCount(); ++index)
        FileList->setSelected(index, false);
}

} // namespace quorvel
