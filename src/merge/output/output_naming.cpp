#include "merge/output/output_naming.h"

#include "merge/output/direct_output.h"
#include "merge/output/hidden_output.h"
#include "merge/base/merge_failure.h"
#include "merge/output/stale_outputs.h"
#include "merge/base/unique_fd.h"
#include "merge/output/unnamed_output.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace quorvel {

namespace {

// The directory, held open from here until the file has its name. Opened
// for reading where it may be, so that its entries can be flushed; a
// directory the user may write in but not read is held as a path.
UniqueFd OpenOutputDirectory(const OutputPlace &place)
{
    const char *path = place.directory.c_str();
    UniqueFd directory(::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid() && errno == EACCES)
        directory.reset(::open(path, O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!directory.valid())
        throw FileFailure(FailedStep::Create, MergedFileCandidate(place, kFirstMergedFileNumber), errno);
    return directory;
}

// The lowest number whose name no entry holds. A name whose whole path is
// too long for the system is refused as it would be when created by path,
// so the completion message never names a path that cannot be opened.
int LowestFreeNumber(const OutputPlace &place, int directory)
{
    return TakeLowestFreeName(place, kFirstMergedFileNumber, [&](const char *name) {
        if (DirectoryPrefix(place.directory).size() + std::strlen(name) >= PATH_MAX) {
            errno = ENAMETOOLONG;
            return -1;
        }
        struct stat entry {};
        if (::fstatat(directory, name, &entry, AT_SYMLINK_NOFOLLOW) == 0) {
            errno = EEXIST;
            return -1;
        }
        return errno == ENOENT ? 0 : -1;
    });
}

} // namespace

MergedFile OpenMergedFile(const OutputPlace &place, const OutputCalls &calls)
{
    UniqueFd directory = OpenOutputDirectory(place);
    // First, so that a name a killed merge had reserved is free again.
    RemoveStaleHiddenOutputs(directory.get());
    int number = LowestFreeNumber(place, directory.get());

    std::unique_ptr<OutputWay> way = OpenUnnamedOutput(place, directory.get(), number, calls);
    if (!way)
        way = OpenHiddenOutput(place, directory.get(), number, calls);
    if (!way)
        way = OpenDirectOutput(place, directory.get(), number, calls);
    return MergedFile(std::move(directory), std::move(way), place, number, calls);
}

} // namespace quorvel
