/*
 * Reads a directory through one stream and hands each entry to a callback, working out an entry's
 * kind only on request. An entry borrows the stream's descriptor and name buffer, so it must not
 * be kept after the callback: the next readdir may overwrite the name, and the stream closes on
 * return or exception.
 */
#include "merge/listing/directory_entries.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <system_error>

namespace quorvel {

namespace {

struct DirCloser {
    void operator()(DIR *directory) const { ::closedir(directory); }
};

// The entry's own type when the directory says it is not a link, else the
// type of what it leads to; 0 when it cannot be examined.
mode_t KindOf(int directoryFd, const char *name, unsigned char type)
{
    if (type == DT_REG)
        return S_IFREG;
    if (type == DT_DIR)
        return S_IFDIR;
    // Sockets, pipes and devices end here without a system call.
    if (type != DT_LNK && type != DT_UNKNOWN)
        return 0;
    struct stat status {};
    // Flags of 0 follow links, so a dangling link yields 0 and is neither file nor directory.
    return ::fstatat(directoryFd, name, &status, 0) == 0 ? (status.st_mode & S_IFMT) : 0;
}

} // namespace

bool DirectoryEntry::isRegularFile() const
{
    return KindOf(m_directoryFd, m_name, m_type) == S_IFREG;
}

bool DirectoryEntry::isDirectory() const
{
    return KindOf(m_directoryFd, m_name, m_type) == S_IFDIR;
}

void ForEachEntry(const std::string &directory,
                  const std::function<void(const DirectoryEntry &)> &visit)
{
    const std::unique_ptr<DIR, DirCloser> stream(::opendir(directory.c_str()));
    if (!stream)
        throw std::system_error(errno, std::generic_category(), directory);
    const int directoryFd = ::dirfd(stream.get());
    for (;;) {
        // A null from readdir means either the end or a failure, and the callback may have left
        // errno set.
        errno = 0;
        const dirent *entry = ::readdir(stream.get());
        if (entry == nullptr) {
            if (errno != 0)
                throw std::system_error(errno, std::generic_category(), directory);
            return;
        }
        visit(DirectoryEntry(directoryFd, entry->d_name, entry->d_type));
    }
}

} // namespace quorvel
