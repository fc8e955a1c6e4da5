#include "merge/inputs/entry_check.h"

#include "merge/inputs/descriptor_budget.h"
#include "merge/inputs/entry_folders.h"
#include "merge/base/merge_failure.h"
#include "merge/output/merged_file.h"
#include "merge/output/output_naming.h"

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
    if (prefix.empty() || prefix.back() != '/') {
        errno = 0; // no failure: a path of another form
        return UniqueFd();
    }
    return UniqueFd(::open(prefix.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// What opening `where` beneath `at` for reading would find, without opening
// it: the refusals an open gives first (no such file, no right to read it, a
// loop of links; a socket cannot be opened), then the status of the file it
// leads to. Returns 0 or the error an open would give.
int ExamineUnopened(int at, const char *where, struct stat &status, bool &isLink)
{
    if (::faccessat(at, where, R_OK, AT_EACCESS) != 0
        || ::fstatat(at, where, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    isLink = S_ISLNK(status.st_mode);
    // The reopen may follow a link only where the entry is one.
    if (isLink && ::fstatat(at, where, &status, 0) != 0)
        return errno;
    return S_ISSOCK(status.st_mode) ? ENXIO : 0;
}

// The entry's directory as CheckSelectedEntries opened it.
struct EntryDirectory {
    const std::string &prefix;
    EntryFolders *folders; // null where the directory could not be opened
    int openError;         // why not; 0 where its path is of another form
    bool beneath;          // entries may name files in subfolders
};

CheckedInput CheckEntry(EntryDirectory &directory, const std::string &name,
                        const MergedFile &output, bool keep)
{
    // The whole path only where it is needed: most entries pass.
    const auto path = [&directory, &name] { return directory.prefix + name; };
    if (!(directory.beneath ? NamesFileBeneathDirectory(name) : NamesFileInDirectory(name)))
        throw FileFailure(FailedStep::Read, path(), FailureCause::NotInDirectory);
    // O_NONBLOCK: opening a named pipe must not wait for a writer.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    EntryFolders::Place place;
    if (directory.folders != nullptr) {
        place = directory.folders->find(name);
        if (place.throughLink)
            throw FileFailure(FailedStep::Read, path(), FailureCause::NotInDirectory);
        if (!place.found())
            throw FileFailure(FailedStep::Read, path(), place.error);
    } else if (name.find('/') != std::string::npos) {
        // A subfolder is entered only from the directory's descriptor.
        if (directory.openError != 0)
            throw FileFailure(FailedStep::Read, path(), directory.openError);
        throw FileFailure(FailedStep::Read, path(), FailureCause::NotInDirectory);
    }
    // The place's name ends the entry's name, so it ends in a NUL.
    const int at = place.found() ? place.folderFd : AT_FDCWD;
    const std::string wholePath = place.found() ? std::string() : path();
    const char *const where = place.found() ? place.name.data() : wholePath.c_str();

    CheckedInput checked;
    checked.name = &name;
    struct stat status {};
    if (keep) {
        UniqueFd fd(::openat(at, where, kFlags));
        if (!fd.valid() || ::fstat(fd.get(), &status) != 0)
            throw FileFailure(FailedStep::Read, path(), errno);
        checked.fd = std::move(fd);
    } else {
        // Opened only when it is read: here what opening it would find.
        if (const int error = ExamineUnopened(at, where, status, checked.isLink))
            throw FileFailure(FailedStep::Read, path(), error);
    }
    if (S_ISDIR(status.st_mode))
        throw FileFailure(FailedStep::Read, path(), EISDIR);
    if (!S_ISREG(status.st_mode))
        throw FileFailure(FailedStep::Read, path(), FailureCause::NotRegularFile);
    if (status.st_dev == output.device() && status.st_ino == output.inode())
        throw FileFailure(FailedStep::Read, path(), FailureCause::IsMergedFile);
    checked.device = status.st_dev;
    checked.inode = status.st_ino;
    checked.size = static_cast<std::uint64_t>(status.st_size);
    checked.modified = status.st_mtim;
    return checked;
}

} // namespace

CheckedInputs CheckSelectedEntries(const MergeSettings &settings, const MergedFile &output,
                                   const std::function<void(std::size_t)> &checked)
{
    CheckedInputs inputs;
    inputs.directoryPrefix = DirectoryPrefix(settings.Directory);
    inputs.directory = OpenEntryDirectory(inputs.directoryPrefix);
    const int openError = inputs.directory.valid() ? 0 : errno;
    EntryFolders folders(inputs.directory.get());
    EntryDirectory directory{.prefix = inputs.directoryPrefix,
                             .folders = inputs.directory.valid() ? &folders : nullptr,
                             .openError = openError,
                             .beneath = settings.IncludeSubfolders};
    std::size_t keepable = DescriptorsToKeep(settings.DescriptorReserve);
    inputs.files.reserve(MarkedCount(settings));
    for (const MergeEntry &entry : settings.Entries) {
        if (!entry.Selected)
            continue;
        const bool keep = keepable > 0;
        inputs.files.push_back(CheckEntry(directory, entry.FileName, output, keep));
        inputs.totalBytes += inputs.files.back().size;
        if (keep)
            --keepable;
        checked(inputs.files.size());
    }
    return inputs;
}

} // namespace quorvel
