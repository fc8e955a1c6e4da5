/*
 * Resolves a relative path one folder at a time with openat, so no step follows a link, and caches
 * the last folder. The text check must pass first, because find itself would enter "..".
 */
#include "merge/inputs/entry_folders.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace quorvel {

bool NamesFileBeneathDirectory(std::string_view path)
{
    if (path.empty())
        return false;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        // A trailing '/' does not get here: "a/" leaves an empty last part, refused above.
        if (end == path.size())
            return true;
        start = end + 1;
    }
}

EntryFolders::Place EntryFolders::find(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {.folderFd = m_directoryFd, .name = path};
    Place place{.name = path.substr(slash + 1)};
    const std::string_view folderPath = path.substr(0, slash);
    if (m_folder.valid() && folderPath == m_folderPath) {
        place.folderFd = m_folder.get();
        return place;
    }
    // This closes the descriptor an earlier Place may still hold. A walk that fails leaves nothing
    // cached.
    m_folder.reset();
    m_folderPath.clear();
    // O_PATH: passing through a folder needs no right to read it.
    constexpr int kFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    UniqueFd folder;
    // For "2024/q1" the parts start at 0 and 5; start then becomes 8, past the size 7, and the
    // walk ends.
    for (std::size_t start = 0; start <= folderPath.size();) {
        const std::size_t end = std::min(folderPath.find('/', start), folderPath.size());
        const std::string part(folderPath.substr(start, end - start));
        const int above = folder.valid() ? folder.get() : m_directoryFd;
        UniqueFd next(::openat(above, part.c_str(), kFlags));
        if (!next.valid()) {
            // Saved before fstatat can overwrite errno. A link can fail with the same error as a
            // plain file, so its status tells them apart.
            place.error = errno;
            struct stat status {};
            place.throughLink = ::fstatat(above, part.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0
                                && S_ISLNK(status.st_mode);
            return place;
        }
        folder = std::move(next);
        start = end + 1;
    }
    m_folder = std::move(folder);
    m_folderPath = folderPath;
    place.folderFd = m_folder.get();
    return place;
}

} // namespace quorvel
