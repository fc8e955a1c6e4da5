#include "merge/listing/folder_walk.h"

#include "merge/base/unique_fd.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace quorvel {

namespace {

struct DirCloser {
    void operator()(DIR *directory) const { ::closedir(directory); }
};
using FolderStream = std::unique_ptr<DIR, DirCloser>;

// O_NONBLOCK: whatever took a folder's place must not hold the walk.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK;

// A folder whose entries have been visited, held open while subfolders of
// it remain to be entered from its descriptor.
struct ReadFolder {
    FolderStream stream;
    std::string path; // relative to the walk's directory, "" or ending in '/'
    std::vector<std::string> subfolders; // still to enter
};

// The reasons a subfolder is passed over instead of failing the walk:
// refused to this user, gone, or no longer a folder (ELOOP: a link now).
bool PassedOver(int error)
{
    return error == EACCES || error == EPERM || error == ENOENT || error == ENOTDIR
           || error == ELOOP;
}

// A folder itself, not a link to one.
bool IsFolder(int folderFd, const dirent &entry)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat status {};
    return ::fstatat(folderFd, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
           && S_ISDIR(status.st_mode);
}

bool IsHidden(const char *name)
{
    return name[0] == '.';
}

class Walk {
public:
    Walk(const std::string &directory, const std::function<void(std::string_view)> &enter,
         const std::function<void(std::string_view, const DirectoryEntry &)> &visit)
        : m_directory(directory), m_enter(enter), m_visit(visit)
    {
    }

    void run()
    {
        UniqueFd top(::open(m_directory.c_str(), kFolderFlags));
        if (!top.valid())
            throw std::system_error(errno, std::generic_category(), m_directory);
        enterFolder(std::move(top), std::string());
        // Depth first, from a stack of folders: each holds its descriptor
        // only until its last subfolder is opened, so a long chain of
        // single folders holds few.
        while (!m_pending.empty()) {
            ReadFolder &parent = m_pending.back();
            const std::string name = std::move(parent.subfolders.back());
            parent.subfolders.pop_back();
            std::string path = parent.path + name + '/';
            UniqueFd child(::openat(::dirfd(parent.stream.get()), name.c_str(),
                                    kFolderFlags | O_NOFOLLOW));
            const int error = errno;
            if (parent.subfolders.empty())
                m_pending.pop_back();
            if (!child.valid()) {
                if (PassedOver(error))
                    continue;
                throw std::system_error(error, std::generic_category(), m_directory + '/' + path);
            }
            enterFolder(std::move(child), std::move(path));
        }
    }

private:
    void enterFolder(UniqueFd fd, std::string path)
    {
        struct stat status {};
        if (::fstat(fd.get(), &status) != 0)
            throw std::system_error(errno, std::generic_category(), where(path));
        if (!m_entered.insert({status.st_dev, status.st_ino}).second)
            return;
        ReadFolder folder{FolderStream(::fdopendir(fd.get())), std::move(path), {}};
        if (!folder.stream)
            throw std::system_error(errno, std::generic_category(), where(folder.path));
        fd.release(); // the stream owns it now
        m_enter(folder.path);
        visitEntries(folder);
        if (!folder.subfolders.empty())
            m_pending.push_back(std::move(folder));
    }

    void visitEntries(ReadFolder &folder)
    {
        const int folderFd = ::dirfd(folder.stream.get());
        for (;;) {
            errno = 0;
            const dirent *entry = ::readdir(folder.stream.get());
            if (entry == nullptr) {
                if (errno != 0)
                    throw std::system_error(errno, std::generic_category(), where(folder.path));
                return;
            }
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            m_visit(folder.path, DirectoryEntry(folderFd, entry->d_name, entry->d_type));
            if (!IsHidden(entry->d_name) && IsFolder(folderFd, *entry))
                folder.subfolders.emplace_back(name);
        }
    }

    std::string where(const std::string &path) const
    {
        return path.empty() ? m_directory : m_directory + '/' + path;
    }

    const std::string &m_directory;
    const std::function<void(std::string_view)> &m_enter;
    const std::function<void(std::string_view, const DirectoryEntry &)> &m_visit;
    std::vector<ReadFolder> m_pending;
    std::set<std::pair<dev_t, ino_t>> m_entered;
};

} // namespace

void WalkFolders(const std::string &directory,
                 const std::function<void(std::string_view folder)> &enter,
                 const std::function<void(std::string_view folder, const DirectoryEntry &)> &visit)
{
    Walk(directory, enter, visit).run();
}

} // namespace quorvel
