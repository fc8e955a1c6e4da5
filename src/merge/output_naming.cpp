#include "merge/output_naming.h"

#include "merge/file_search.h"
#include "merge/hidden_output.h"
#include "merge/merge_failure.h"
#include "merge/messages.h"

#include <fcntl.h>

#include <cerrno>
#include <optional>

namespace quorvel {

std::string DirectoryPrefix(const std::string &directory)
{
    const bool driveRoot = directory.size() == 3 && directory.find('\\') == 2;
    if (driveRoot || directory == "/")
        return directory;
    return directory + '/';
}

std::string MergedFileCandidate(const std::string &directory, int number)
{
    return DirectoryPrefix(directory) + "merged file" + std::to_string(number) + ".txt";
}

namespace {

// The lowest number whose name no entry holds, or none.
std::optional<int> LowestFreeNumber(const std::string &directory)
{
    for (int number = kFirstMergedFileNumber; number <= kLastMergedFileNumber; ++number) {
        if (!FileExists(MergedFileCandidate(directory, number)))
            return number;
    }
    return std::nullopt;
}

// The unnamed file is missing only where the file system or the kernel
// cannot make one.
bool CannotBeUnnamed(int reason)
{
    return reason == EOPNOTSUPP || reason == EISDIR || reason == EINVAL;
}

// The last resort, a file system that refuses the hidden name: create the
// final name exclusively, moving on when an entry appears after the probe.
MergedFile OpenDirect(const std::string &directory, int number, const OutputCalls &calls)
{
    for (; number <= kLastMergedFileNumber; ++number) {
        std::string path = MergedFileCandidate(directory, number);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return MergedFile(UniqueFd(fd), Naming::Direct, directory, number, std::move(path),
                              calls);
        if (errno != EEXIST)
            throw FileFailure("create", path, errno);
    }
    throw MergeFailure(kNoFreeName + directory);
}

} // namespace

MergedFile OpenMergedFile(const std::string &directory, const OutputCalls &calls)
{
    const std::optional<int> number = LowestFreeNumber(directory);
    if (!number)
        throw MergeFailure(kNoFreeName + directory);
    RemoveStaleHiddenOutputs(directory);

    const int unnamed = calls.openUnnamed(directory.c_str());
    if (unnamed >= 0)
        return MergedFile(UniqueFd(unnamed), Naming::Unnamed, directory, *number, {}, calls);
    if (!CannotBeUnnamed(errno))
        throw FileFailure("create", MergedFileCandidate(directory, *number), errno);

    for (int serial = 0;; ++serial) {
        std::string hidden = HiddenOutputPath(directory, serial);
        const int fd = ::open(hidden.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return MergedFile(UniqueFd(fd), Naming::Hidden, directory, *number,
                              std::move(hidden), calls);
        if (errno == EEXIST)
            continue; // another merge of this process writes there
        if (errno == EINVAL || errno == ENAMETOOLONG)
            return OpenDirect(directory, *number, calls);
        throw FileFailure("create", MergedFileCandidate(directory, *number), errno);
    }
}

} // namespace quorvel
