// The Output menu's preview (F8, also in the file list's context menu): a
// window with the first lines of what Merge would write now, made again
// whenever a mark, an option or the order changes.
#include "mainwindow/frm_main.h"

#include "controls/file_list.h"
#include "mainwindow/frm_preview.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>

namespace quorvel {

namespace {

// Changes that come in a burst (a sweep of marks, typing a count) make one
// preview, soon enough that it follows within a blink.
constexpr int kPreviewDelayMs = 50;

} // namespace

void frmMain::createPreviewItem()
{
    mnuOutput->addSeparator();
    mnuOutputPreview = mnuOutput->addAction(tr("&Preview Merged Text"));
    mnuOutputPreview->setObjectName(QStringLiteral("mnuOutputPreview"));
    mnuOutputPreview->setShortcut(QKeySequence(Qt::Key_F8));
    connect(mnuOutputPreview, &QAction::triggered, this, &frmMain::mnuOutputPreview_Click);
    addFileListSeparator();
    FileList->addAction(mnuOutputPreview);
}

// Opens the preview, or brings the open one forward.
void frmMain::mnuOutputPreview_Click()
{
    if (!previewWindow) {
        followForPreview();
        previewWindow = new frmPreview(this);
        previewWindow->follow(mergeSettingsFromControls());
    }
    previewWindow->show();
    previewWindow->raise();
    previewWindow->activateWindow();
}

// Connected when the preview first opens: until then nothing is watched.
void frmMain::followForPreview()
{
    if (m_previewSoon)
        return;
    m_previewSoon = new QTimer(this);
    m_previewSoon->setSingleShot(true);
    m_previewSoon->setInterval(kPreviewDelayMs);
    connect(m_previewSoon, &QTimer::timeout, this, [this] {
        if (previewWindow)
            previewWindow->follow(mergeSettingsFromControls());
    });
    const auto changed = [this] {
        if (previewWindow)
            m_previewSoon->start();
    };
    // Marks, the list read again, and the order.
    connect(FileList, &FileList::Click, this, changed);
    connect(FileList, &FileList::Refreshed, this, changed);
    connect(FileList, &FileList::Reread, this, changed);
    QAbstractItemModel *files = FileList->model();
    connect(files, &QAbstractItemModel::modelReset, this, changed);
    connect(files, &QAbstractItemModel::layoutChanged, this, changed);
    connect(files, &QAbstractItemModel::rowsMoved, this, changed);
    connect(files, &QAbstractItemModel::dataChanged, this, changed);
    // The header and spacing options and their counts.
    for (QRadioButton *option : {OptStripHeaderNone, OptStripHeaderAll, OptStripHeaderAfter,
                                 OptLineSpacingNone, OptLineSpacingYes})
        connect(option, &QRadioButton::toggled, this, changed);
    for (QLineEdit *count : {txtHeaderInfo, txtLineSpacing})
        connect(count, &QLineEdit::textChanged, this, changed);
    // How the text is written.
    for (QAction *choice : {mnuOutputFileNames, mnuOutputLineEndsCrLf, mnuOutputLineEndsLf})
        connect(choice, &QAction::toggled, this, changed);
}

} // namespace quorvel
