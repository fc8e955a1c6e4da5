#pragma once

#include "merge/base/unique_fd.h"

#include <string>
#include <string_view>

namespace quorvel {

// True when `path` names a file beneath the directory: one or more names
// joined by '/', none of them empty, "." or "..".
bool NamesFileBeneathDirectory(std::string_view path);

// Finds the folders of entries given as paths beneath a directory
// ("2024/jan.txt"), entering each folder on the way from the one above it
// without following a link, as the listing enters them: a folder replaced by
// a link since the listing is not entered. The last folder found stays open,
// so a run of entries of one folder opens it once.
class EntryFolders {
public:
    // `directoryFd` is borrowed and must stay open while this is used.
    explicit EntryFolders(int directoryFd) : m_directoryFd(directoryFd) {}

    // Where one entry's file lies.
    struct Place {
        int folderFd = -1;     // its folder, valid while this object is not asked again
        std::string_view name; // its name there: the end of the path asked for
        int error = 0;         // why a folder on the way could not be entered
        bool throughLink = false; // a folder on the way is a link
        bool found() const { return folderFd >= 0; }
    };

    // `path` must pass NamesFileBeneathDirectory; a name without '/' lies in
    // the directory itself.
    Place find(std::string_view path);

private:
    int m_directoryFd;
    std::string m_folderPath; // relative path of m_folder
    UniqueFd m_folder;
};

} // namespace quorvel
