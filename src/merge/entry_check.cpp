#include "merge/entry_check.h"

#include "merge/merge_failure.h"
#include "merge/merged_file.h"
#include "merge/output_naming.h"
#include "merge/unique_fd.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace quorvel {

bool NamesFileInDirectory(const std::string &name)
{
    return !name.empty() && name != "." && name != ".."
           && name.find('/') == std::string::npos;
}

namespace {

void CheckEntry(const std::string &path, const std::string &name, const MergedFile &output)
{
    if (!NamesFileInDirectory(name))
        throw MergeFailure("Cannot read " + path + ": not the name of a file in the directory");
    // O_NONBLOCK: opening a named pipe must not wait for a writer.
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid())
        throw FileFailure("read", path, errno);
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        throw FileFailure("read", path, errno);
    if (S_ISDIR(status.st_mode))
        throw FileFailure("read", path, EISDIR);
    if (!S_ISREG(status.st_mode))
        throw MergeFailure("Cannot read " + path + ": not a regular file");
    if (status.st_dev == output.device() && status.st_ino == output.inode())
        throw MergeFailure("Cannot read " + path + ": it is the merged file being written");
}

} // namespace

void CheckSelectedEntries(const MergeSettings &settings, const MergedFile &output)
{
    const std::string prefix = DirectoryPrefix(settings.Directory);
    for (const MergeEntry &entry : settings.Entries) {
        if (entry.Selected)
            CheckEntry(prefix + entry.FileName, entry.FileName, output);
    }
}

} // namespace quorvel
