// The Show and Output menus: which kind of file the list shows (and whether
// from the subfolders too), and where the merged file goes. Both are in the file list's context menu too, and
// the output directory is named under the file selection frame.
#include "mainwindow/frm_main.h"

#include "controls/directory_listing.h"
#include "controls/eliding_label.h"
#include "controls/file_list.h"
#include "mainwindow/file_kinds.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>

namespace quorvel {

void frmMain::createShowMenu()
{
    mnuShow = new QMenu(tr("Sho&w"), this);
    mnuShow->setObjectName(QStringLiteral("mnuShow"));
    menuBar()->insertMenu(mnuHelp->menuAction(), mnuShow);
    m_kindChoices = new QActionGroup(this);
    for (const FileKind &kind : kFileKinds) {
        QAction *action = mnuShow->addAction(tr(kind.caption));
        action->setObjectName(QString::fromLatin1(kind.objectName));
        action->setCheckable(true);
        action->setChecked(&kind == &kFileKinds.front());
        m_kindChoices->addAction(action);
        connect(action, &QAction::triggered, this, [this, &kind] { showKind(kind); });
    }
    mnuShow->addSeparator();
    mnuShowSubfolders = mnuShow->addAction(tr("Include &Subfolders"));
    mnuShowSubfolders->setObjectName(QStringLiteral("mnuShowSubfolders"));
    mnuShowSubfolders->setCheckable(true);
    connect(mnuShowSubfolders, &QAction::toggled, this, &frmMain::includeSubfolders);
    addFileListSeparator();
    FileList->addAction(mnuShow->menuAction());
}

void frmMain::createOutputMenu()
{
    mnuOutput = new QMenu(tr("O&utput"), this);
    mnuOutput->setObjectName(QStringLiteral("mnuOutput"));
    menuBar()->insertMenu(mnuHelp->menuAction(), mnuOutput);
    mnuOutputChoose = mnuOutput->addAction(tr("Save Merged Files &In..."));
    mnuOutputChoose->setObjectName(QStringLiteral("mnuOutputChoose"));
    connect(mnuOutputChoose, &QAction::triggered, this, &frmMain::chooseOutputDirectory);
    mnuOutputSame = mnuOutput->addAction(tr("S&ame Directory"));
    mnuOutputSame->setObjectName(QStringLiteral("mnuOutputSame"));
    connect(mnuOutputSame, &QAction::triggered, this, [this] { setOutputDirectory({}); });
    addFileListSeparator();
    FileList->addAction(mnuOutputChoose);
    FileList->addAction(mnuOutputSame);
    setOutputDirectory({});
    createTextFormItems();
    createPreviewItem();
}

void frmMain::addFileListSeparator()
{
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    FileList->addAction(separator);
}

// Like opening the directory again: the list shows the other kind in name
// order, nothing marked.
void frmMain::showKind(const FileKind &kind)
{
    for (QAction *action : m_kindChoices->actions())
        action->setChecked(action->objectName() == QLatin1String(kind.objectName));
    FileList->setAccessibleName(tr(kind.listName));
    const OpenResult result = FileList->setPattern(FilePattern(kind.pattern));
    applyMergeRule();
    if (!result.ok())
        reportCannotOpen(FileList->path(), result.failureReason);
}

// Like showing another kind: the list shows the subfolders' files too (or
// no longer), in the chosen order of their paths, nothing marked.
void frmMain::includeSubfolders(bool include)
{
    if (include == FileList->includesSubfolders())
        return;
    const OpenResult result = FileList->setIncludeSubfolders(include);
    applyMergeRule();
    if (!result.ok())
        reportCannotOpen(FileList->path(), result.failureReason);
}

// Files named on the command line are of a kind the list may not show
// (quorvel *.csv): the list shows the first one's kind, when the Show menu
// has it by name; All Files is never chosen so.
void frmMain::showKindOfNamedFile(const QString &fileName)
{
    const std::string name = ToFileSystemPath(fileName);
    if (FileList->pattern().matches(name))
        return;
    for (const FileKind &kind : kFileKinds) {
        if (std::string_view(kind.pattern) != "*" && FilePattern(kind.pattern).matches(name)) {
            showKind(kind);
            return;
        }
    }
}

void frmMain::chooseOutputDirectory()
{
    const QString start = m_outputDirectory.isEmpty() ? FileList->path() : m_outputDirectory;
    const QString chosen = QFileDialog::getExistingDirectory(
        this, tr("Save Merged Files In"), start);
    if (!chosen.isEmpty())
        setOutputDirectory(chosen);
}

// Empty: beside the files, in the working directory.
void frmMain::setOutputDirectory(const QString &directory)
{
    m_outputDirectory = directory.isEmpty() ? QString() : QDir::cleanPath(directory);
    mnuOutputSame->setEnabled(!m_outputDirectory.isEmpty());
    showOutputDirectory();
}

void frmMain::showOutputDirectory()
{
    lblOutputDirectory->setFullText(
        m_outputDirectory.isEmpty()
            ? tr("Merged files are saved in the working directory")
            : tr("Merged files are saved in %1").arg(QDir::toNativeSeparators(m_outputDirectory)));
}

} // namespace quorvel
