#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quorvel {

// One entry of a directory as it is read. Its kind is looked up, links
// followed, only when asked: most listings ask for few of them.
class DirectoryEntry {
public:
    DirectoryEntry(int directoryFd, const char *name, unsigned char type)
        : m_directoryFd(directoryFd), m_name(name), m_type(type)
    {
    }

    std::string_view name() const { return m_name; }
    // A regular file or a link to one; false when the entry cannot be examined.
    bool isRegularFile() const;
    // A directory or a link to one; false when the entry cannot be examined.
    bool isDirectory() const;

private:
    int m_directoryFd;
    const char *m_name; // as the directory stream holds it, NUL-terminated
    unsigned char m_type; // the dirent type, DT_UNKNOWN where the file system gives none
};

// Calls `visit` with every entry of `directory`, "." and ".." included, in
// the order the file system gives them. Throws std::system_error, carrying
// the system's error code, when the directory cannot be opened or read.
void ForEachEntry(const std::string &directory,
                  const std::function<void(const DirectoryEntry &)> &visit);

} // namespace quorvel
