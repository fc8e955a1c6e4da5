// Merge: the window's choices become one request for the merge engine,
// which runs off the GUI thread and reports back through the window's MergeView.
#include "mainwindow/frm_main.h"

#include "controls/dir_list.h"
#include "controls/directory_listing.h"
#include "controls/file_list.h"
#include "mainwindow/window_merge_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quorvel {

// The merge runs on a thread of its own while the window stays alive; the
// handler returns when it has ended, like any other handler.
void frmMain::cmdMerge_Click()
{
    quorvel::WindowMergeView view(*this, *LblMergeCounter, *FileList, *cmdMerge);
    runningMerge = &view;
    view.run(mergeSettingsFromControls());
    runningMerge = nullptr;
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
    return settings;
}

} // namespace quorvel
