// Merge: the window's choices become one request for the merge engine,
// which runs off the GUI thread and reports back; the window shows its
// reports. Meanwhile Merge reads "Cancel", and "Finishing..." once the
// merged file is being named.
#include "mainwindow/frm_main.h"

#include "controls/dir_list.h"
#include "controls/directory_listing.h"
#include "controls/file_list.h"
#include "controls/focus_following_scroll_area.h"
#include "controls/message_box.h"
#include "mainwindow/merge_text.h"
#include "mainwindow/window_merge.h"
#include "mainwindow/window_merge_screen.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace quorvel {

namespace {

const char *const kMergeCaption = QT_TRANSLATE_NOOP("quorvel::frmMain", "&Merge Selected Text Files");
const char *const kCancelCaption = QT_TRANSLATE_NOOP("quorvel::frmMain", "Cancel");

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
    m_merge = std::make_unique<quorvel::WindowMerge>(
        std::make_unique<quorvel::WindowMergeScreen>(*this, *LblMergeCounter, *prgMerge,
                                                     *FileList, *cmdMerge),
        quorvel::WindowWording());
    // "Finishing..." greyed Merge; a merge that ends without a file leaves
    // the marks, and Merge, as they were (a completed one disables it).
    // A question about stopping the merge goes with the merge.
    connect(m_merge.get(), &quorvel::WindowMerge::outcomeKnown, this, [this] {
        if (m_stopQuestion)
            m_stopQuestion->reject();
        showMergeRunning(false);
        cmdMerge->setEnabled(true);
    });
    connect(m_merge.get(), &quorvel::WindowMerge::mergingAgain, this,
            [this] { showMergeRunning(true); });
    // Queued, so the merge is no longer inside its own signal when it goes.
    connect(m_merge.get(), &quorvel::WindowMerge::ended, this, &frmMain::mergeFinished,
            Qt::QueuedConnection);
    showMergeRunning(true);
    m_merge->start(settings, *m_outputCalls);
}

bool frmMain::merging() const
{
    return m_merge && (!m_ending || m_merge->engineRunning());
}

// Cancel or Escape: the engine stops before its next block, or before the
// merged file is named, and leaves nothing; the marks stay for another try.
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
    cmdMerge->setText(tr(running ? kCancelCaption : kMergeCaption));
    m_cancelKey->setEnabled(running);
    if (running) // how far it is, and Cancel, in sight in a window that scrolls
        quorvel::ScrollIntoView(*m_scroller, {LblMergeCounter, cmdMerge}); // the bar's row
}

void frmMain::mergeFinished()
{
    const quorvel::MergeOutcome outcome = m_merge->outcome();
    m_merge.reset();
    showMergeRunning(false);
    focusAfterMerge(outcome);
    emit mergeEnded();
}

// Where the person acts next: the count box a message was about, or Merge
// for another try; a completed merge leaves the new file current in the list.
void frmMain::focusAfterMerge(const quorvel::MergeOutcome &outcome)
{
    using End = quorvel::MergeOutcome::End;
    using quorvel::CountProblem;
    switch (outcome.end) {
    case End::Completed:
        return;
    case End::NotStarted:
        if (outcome.countProblem == CountProblem::HeaderCountEmpty
            || outcome.countProblem == CountProblem::HeaderCountNotWhole)
            txtHeaderInfo->setFocus(Qt::OtherFocusReason);
        else
            txtLineSpacing->setFocus(Qt::OtherFocusReason);
        return;
    case End::Failed:
    case End::Cancelled:
    case End::HeadersDiffer:
        cmdMerge->setFocus(Qt::OtherFocusReason);
        return;
    }
}

// Closing the window or Exit while a merge runs asks first. Yes stops the
// merge and ends the program once the engine has let go; No lets it go on.
// The question goes away unanswered when the merge ends meanwhile.
void frmMain::askToStopMergeAndExit()
{
    if (m_stopQuestion)
        return; // asked already
    if (!m_merge || m_merge->settled()) {
        endProgram();
        return;
    }
    m_stopQuestion = quorvel::OpenMessage(
        this, tr("A merge is running. Stop it and exit?"), QMessageBox::Question,
        QMessageBox::Yes | QMessageBox::No, tr("Exit?"), QMessageBox::No,
        [this](QMessageBox::StandardButton answer) {
            ExitAnswer = answer;
            if (answer == QMessageBox::Yes)
                endProgram();
        });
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
    // Headers that differ are asked about before anything is written.
    settings.HeaderCheck = quorvel::HeaderCheck::Refuse;
    settings.SpacingMode = OptLineSpacingYes->isChecked() ? quorvel::SpacingMode::Insert
                                                          : quorvel::SpacingMode::None;
    settings.SpacingCountText = txtLineSpacing->text().toStdString();
    settings.OutputDirectory = quorvel::ToFileSystemPath(m_outputDirectory);
    settings.MergedFileExtension = FileList->pattern().mergedFileExtension();
    settings.IncludeSubfolders = FileList->includesSubfolders();
    settings.FileNameLines = mnuOutputFileNames->isChecked();
    settings.LineEnds = chosenLineEnds();
    // The window keeps the descriptor limit it was started with (the web
    // engine's processes inherit it) and leaves room within it for Qt, its
    // fonts and the Tech Support window.
    settings.DescriptorReserve = 256;
    return settings;
}

} // namespace quorvel
