// Merge: the window's choices become one request for the merge engine,
// which runs off the GUI thread and reports back through the window's
// MergeView; meanwhile Merge reads "Cancel".
#include "mainwindow/frm_main.h"

#include "controls/dir_list.h"
#include "controls/directory_listing.h"
#include "controls/file_list.h"
#include "controls/focus_following_scroll_area.h"
#include "controls/message_box.h"
#include "mainwindow/window_merge_view.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace quorvel {

namespace {

const char *const kMergeCaption = "&Merge Selected Text Files";
const char *const kCancelCaption = "Cancel";

} // namespace

// Starts a merge, or, while one runs, stops it. The handler returns at
// once; the merge reports back through its view.
void frmMain::cmdMerge_Click()
{
    if (m_merge) {
        cancelMerge();
        return;
    }
    const quorvel::MergeSettings settings = mergeSettingsFromControls();
    m_merge = std::make_unique<quorvel::WindowMergeView>(*this, *LblMergeCounter, *prgMerge,
                                                         *FileList, *cmdMerge);
    connect(m_merge.get(), &quorvel::WindowMergeView::outcomeKnown, this,
            [this] { showMergeRunning(false); });
    // Queued, so the view is no longer inside its own signal when it goes.
    connect(m_merge.get(), &quorvel::WindowMergeView::finished, this, &frmMain::mergeFinished,
            Qt::QueuedConnection);
    showMergeRunning(true);
    m_merge->start(settings);
}

// Cancel or Escape: the engine stops before its next block and leaves
// nothing; the marks stay for another try.
void frmMain::cancelMerge()
{
    if (m_merge && !m_merge->settled())
        m_merge->stop();
}

// While a merge runs, what cannot be used looks so: the lists, options and
// the Order, Show and Output menus are greyed, and Merge becomes its Cancel.
// Exit and Help stay.
void frmMain::showMergeRunning(bool running)
{
    for (QWidget *panel : {static_cast<QWidget *>(fraWorking), static_cast<QWidget *>(FraHeader),
                           static_cast<QWidget *>(FraLineSpace)})
        panel->setEnabled(!running);
    for (QMenu *menu : {mnuOrder, mnuShow, mnuOutput})
        menu->setEnabled(!running);
    cmdMerge->setText(QString::fromLatin1(running ? kCancelCaption : kMergeCaption));
    m_cancelKey->setEnabled(running);
    if (running) // how far it is, and Cancel, in sight in a window that scrolls
        quorvel::ScrollIntoView(*m_scroller, {LblMergeCounter, cmdMerge}); // the bar's row
}

void frmMain::mergeFinished()
{
    m_merge.reset();
    showMergeRunning(false);
    emit mergeEnded();
}

// Closing the window or Exit while a merge runs asks first. Yes stops the
// merge and waits until nothing of it is left; No lets it go on.
int frmMain::askToStopMerge()
{
    if (m_merge && !m_merge->settled()) {
        const int answer = quorvel::ShowMessage(
            this, QStringLiteral("A merge is running. Stop it and exit?"), QMessageBox::Question,
            QMessageBox::Yes | QMessageBox::No, QStringLiteral("Exit?"), QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return answer;
    }
    // It may have ended while the question was open.
    m_merge.reset();
    return QMessageBox::Yes;
}

quorvel::MergeSettings frmMain::mergeSettingsFromControls() const
{
    quorvel::MergeSettings settings;
    // entry(-1) is the open directory: the last of the ancestors the list shows.
    settings.Directory = quorvel::ToFileSystemPath(DirList->entry(-1));

    const std::vector<std::string> &names = FileList->fileNames();
    settings.Entries.reserve(names.size());
    for (int index = 0; index < static_cast<int>(names.size()); ++index)
        settings.Entries.push_back({names[static_cast<size_t>(index)],
                                    FileList->isSelected(index)});

    settings.HeaderMode = OptStripHeaderAll->isChecked()     ? quorvel::HeaderMode::StripAll
                          : OptStripHeaderAfter->isChecked() ? quorvel::HeaderMode::StripAfterFirst
                                                             : quorvel::HeaderMode::Keep;
    settings.HeaderCountText = txtHeaderInfo->text().toStdString();
    settings.SpacingMode = OptLineSpacingYes->isChecked() ? quorvel::SpacingMode::Insert
                                                          : quorvel::SpacingMode::None;
    settings.SpacingCountText = txtLineSpacing->text().toStdString();
    settings.OutputDirectory = quorvel::ToFileSystemPath(m_outputDirectory);
    settings.MergedFileExtension = FileList->pattern().mergedFileExtension();
    return settings;
}

} // namespace quorvel
