// The Output menu's choices of how the merged text is written: a name line
// before each file's text, and the line end. Like the menu's other items
// they are in the file list's context menu too, and remembered. There the
// name-line command has its own access key: N is Sort by Name's, and a key
// two commands share only moves between them.
#include "mainwindow/frm_main.h"

#include "controls/file_list.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace quorvel {

void frmMain::createTextFormItems()
{
    mnuOutput->addSeparator();
    mnuOutputFileNames = mnuOutput->addAction(tr("Put File &Names Before Their Text"));
    mnuOutputFileNames->setObjectName(QStringLiteral("mnuOutputFileNames"));
    mnuOutputFileNames->setCheckable(true);

    mnuOutputLineEnds = mnuOutput->addMenu(tr("&Line Ends"));
    mnuOutputLineEnds->setObjectName(QStringLiteral("mnuOutputLineEnds"));
    auto *lineEnds = new QActionGroup(this);
    mnuOutputLineEndsCrLf = mnuOutputLineEnds->addAction(tr("&Windows (CR LF)"));
    mnuOutputLineEndsCrLf->setObjectName(QStringLiteral("mnuOutputLineEndsCrLf"));
    mnuOutputLineEndsLf = mnuOutputLineEnds->addAction(tr("&Unix (LF)"));
    mnuOutputLineEndsLf->setObjectName(QStringLiteral("mnuOutputLineEndsLf"));
    for (QAction *action : {mnuOutputLineEndsCrLf, mnuOutputLineEndsLf}) {
        action->setCheckable(true);
        lineEnds->addAction(action);
    }
    mnuOutputLineEndsCrLf->setChecked(true);

    // One choice, shown by two commands that follow each other.
    auto *listFileNames = new QAction(tr("Put &File Names Before Their Text"), this);
    listFileNames->setObjectName(QStringLiteral("mnuListFileNames"));
    listFileNames->setCheckable(true);
    connect(mnuOutputFileNames, &QAction::toggled, listFileNames, &QAction::setChecked);
    connect(listFileNames, &QAction::toggled, mnuOutputFileNames, &QAction::setChecked);

    addFileListSeparator();
    FileList->addAction(listFileNames);
    FileList->addAction(mnuOutputLineEnds->menuAction());
}

void frmMain::setLineEnds(LineEnd lineEnd)
{
    (lineEnd == LineEnd::Lf ? mnuOutputLineEndsLf : mnuOutputLineEndsCrLf)->setChecked(true);
}

LineEnd frmMain::chosenLineEnds() const
{
    return mnuOutputLineEndsLf->isChecked() ? LineEnd::Lf : LineEnd::CrLf;
}

} // namespace quorvel
