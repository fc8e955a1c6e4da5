#include "merge/entry_check.h"

#include "merge/descriptor_budget.h"
#include "merge/merge_failure.h"
#include "merge/merged_file.h"
#include "merge/output_naming.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace quorvel {

bool NamesFileInDirectory(const std::string &name)
{
    const std::string_view entry = name;
    return !entry.empty() && entry != "." && entry != ".." && entry.find('/') == entry.npos;
}

namespace {

// The directory the entries' paths name, opened once so that each entry is
// opened by its name in it instead of walking its whole path again. Not
// valid where a path is not the directory, a separator and the name (a drive
// root as Windows writes it) or where the directory cannot be opened: the
// whole paths are opened then, and fail as they would.
UniqueFd OpenEntryDirectory(const std::string &prefix)
{
    if (prefix.empty() || prefix.back() != '/')
        return UniqueFd();
    return UniqueFd(::open(prefix.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

CheckedInput CheckEntry(const std::string &prefix, const std::string &name,
                        const UniqueFd &directory, const MergedFile &output, bool keep)
{
    // The whole path only where it is needed: most entries pass.
    const auto path = [&prefix, &name] { return prefix + name; };
    if (!NamesFileInDirectory(name))
        throw FileFailure(FailedStep::Read, path(), FailureCause::NotInDirectory);
    // O_NONBLOCK: opening a named pipe must not wait for a writer.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    UniqueFd fd(directory.valid() ? ::openat(directory.get(), name.c_str(), kFlags)
                                  : ::open(path().c_str(), kFlags));
    if (!fd.valid())
        throw FileFailure(FailedStep::Read, path(), errno);
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        throw FileFailure(FailedStep::Read, path(), errno);
    if (S_ISDIR(status.st_mode))
        throw FileFailure(FailedStep::Read, path(), EISDIR);
    if (!S_ISREG(status.st_mode))
        throw FileFailure(FailedStep::Read, path(), FailureCause::NotRegularFile);
    if (status.st_dev == output.device() && status.st_ino == output.inode())
        throw FileFailure(FailedStep::Read, path(), FailureCause::IsMergedFile);

    CheckedInput checked{.name = &name,
                         .fd = {},
                         .isLink = false,
                         .device = status.st_dev,
                         .inode = status.st_ino,
                         .size = static_cast<std::uint64_t>(status.st_size),
                         .modified = status.st_mtim};
    if (keep) {
        checked.fd = std::move(fd);
    } else {
        // The reopen may follow a link only where the entry is one.
        struct stat entry {};
        checked.isLink = ::lstat(path().c_str(), &entry) == 0 && S_ISLNK(entry.st_mode);
    }
    return checked;
}

} // namespace

CheckedInputs CheckSelectedEntries(const MergeSettings &settings, const MergedFile &output)
{
    CheckedInputs inputs;
    inputs.directoryPrefix = DirectoryPrefix(settings.Directory);
    const UniqueFd directory = OpenEntryDirectory(inputs.directoryPrefix);
    std::size_t keepable = DescriptorsToKeep(settings.DescriptorReserve);
    inputs.files.reserve(static_cast<std::size_t>(std::count_if(
        settings.Entries.begin(), settings.Entries.end(),
        [](const MergeEntry &entry) { return entry.Selected; })));
    for (const MergeEntry &entry : settings.Entries) {
        if (!entry.Selected)
            continue;
        const bool keep = keepable > 0;
        inputs.files.push_back(CheckEntry(inputs.directoryPrefix, entry.FileName, directory,
                                          output, keep));
        inputs.totalBytes += inputs.files.back().size;
        if (keep)
            --keepable;
    }
    return inputs;
}

} // namespace quorvel
