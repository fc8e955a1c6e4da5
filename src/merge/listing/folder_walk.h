#pragma once

#include "merge/listing/directory_entries.h"

#include <functional>
#include <string>
#include <string_view>

namespace quorvel {

// Calls `visit` with every entry of `directory` and of every folder beneath
// it, "." and ".." left out, together with the path of the entry's folder
// relative to `directory` ("" for the directory itself, else "2024/" or
// "2024/jan/"). Each folder is opened from its parent's descriptor, never by
// its path, and its subfolders are entered after all its entries have been
// visited. Hidden (dot) folders and links to folders are not entered, and a
// folder reached a second time (a bind mount of one of its ancestors) is not
// entered again, so the walk always ends. No recursion: a deep tree costs
// memory, not stack. `enter` is called for each folder as it is entered,
// with the same relative path.
// A subfolder that cannot be entered because permission is refused, or that
// vanished or stopped being a folder since its parent was read, is passed
// over: one locked folder deep down does not hide the rest of the tree.
// Throws std::system_error, carrying the system's error code, when
// `directory` cannot be opened or read, or a subfolder fails any other way
// (no descriptor left, an input/output error), so files never go missing
// unnoticed for such a reason.
void WalkFolders(const std::string &directory,
                 const std::function<void(std::string_view folder)> &enter,
                 const std::function<void(std::string_view folder, const DirectoryEntry &)> &visit);

} // namespace quorvel
