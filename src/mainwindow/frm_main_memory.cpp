// What the window remembers between starts: the open directory, the
// options with their counts, the file list's sort, and the window's size
// and place.
#include "mainwindow/frm_main.h"

#include "controls/dir_list.h"
#include "controls/file_list.h"
#include "mainwindow/file_kinds.h"
#include "controls/window_placement.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>

namespace quorvel {

void frmMain::rememberIn(std::unique_ptr<QSettings> settings)
{
    m_settings = std::move(settings);
    applyMemory(quorvel::ReadWindowMemory(*m_settings));
}

// As if the person had chosen each option and typed each count.
void frmMain::applyMemory(const quorvel::WindowMemory &memory)
{
    using Header = quorvel::WindowMemory::Header;
    using Spacing = quorvel::WindowMemory::Spacing;
    txtHeaderInfo->setText(memory.headerCount);
    txtLineSpacing->setText(memory.spacingCount);
    switch (memory.header) {
    case Header::None:
        OptStripHeaderNone->setChecked(true);
        OptStripHeaderNone_Click();
        break;
    case Header::All:
        OptStripHeaderAll->setChecked(true);
        OptStripHeaderAll_Click();
        break;
    case Header::AfterFirst:
        OptStripHeaderAfter->setChecked(true);
        OptStripHeaderAfter_Click();
        break;
    }
    if (memory.spacing == Spacing::Between) {
        OptLineSpacingYes->setChecked(true);
        OptLineSpacingYes_Click();
    } else {
        OptLineSpacingNone->setChecked(true);
        OptLineSpacingNone_Click();
    }

    // An unknown pattern gives text files. A remembered output directory
    // that is gone now fails the merge with a message naming it.
    if (const quorvel::FileKind &kind = quorvel::FileKindWithPattern(memory.filePattern);
        FileList->pattern().glob() != kind.pattern)
        showKind(kind);
    setOutputDirectory(memory.outputDirectory);
    mnuOutputFileNames->setChecked(memory.fileNames);
    setLineEnds(memory.lineEnds);

    if (memory.size)
        resize(*memory.size);
    if (memory.position && quorvel::ReachableAt(*memory.position))
        quorvel::PlaceAt(*this, *memory.position);
    else if (memory.size)
        quorvel::FitAndCentreOnScreen(*this, m_scroller->verticalScrollBar()->sizeHint().width());
    if (memory.size)
        maximizeWhereItCannotFit(*memory.size);

    // Before the remembered directory opens, so it opens in that order.
    FileList->setChosenOrder(memory.order, memory.reversed);
    if (!memory.directory.isEmpty())
        openRememberedDirectory(memory.directory);
    // Once the remembered directory is open: the folder the program started
    // in (a home folder, say) is not read with all its subfolders first.
    mnuShowSubfolders->setChecked(memory.includeSubfolders);
}

quorvel::WindowMemory frmMain::currentMemory() const
{
    using Header = quorvel::WindowMemory::Header;
    using Spacing = quorvel::WindowMemory::Spacing;
    quorvel::WindowMemory memory;
    memory.directory = DirList->path();
    memory.header = OptStripHeaderAll->isChecked()     ? Header::All
                    : OptStripHeaderAfter->isChecked() ? Header::AfterFirst
                                                       : Header::None;
    memory.headerCount = txtHeaderInfo->text();
    memory.spacing = OptLineSpacingYes->isChecked() ? Spacing::Between : Spacing::None;
    memory.spacingCount = txtLineSpacing->text();
    memory.filePattern = QString::fromStdString(FileList->pattern().glob());
    memory.outputDirectory = m_outputDirectory;
    memory.includeSubfolders = mnuShowSubfolders->isChecked();
    memory.order = FileList->chosenOrder();
    memory.reversed = FileList->chosenReversed();
    memory.fileNames = mnuOutputFileNames->isChecked();
    memory.lineEnds = chosenLineEnds();
    // A maximized window keeps the size and place it had before.
    if (!isMaximized()) {
        memory.position = pos();
        memory.size = size();
    }
    return memory;
}

} // namespace quorvel
