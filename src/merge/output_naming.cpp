#include "merge/output_naming.h"

#include "merge/file_search.h"
#include "merge/merge_failure.h"
#include "merge/messages.h"

#include <fcntl.h>

#include <cerrno>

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

MergedFile OpenMergedFile(const std::string &directory)
{
    for (int MergedFileNumber = kFirstMergedFileNumber;
         MergedFileNumber <= kLastMergedFileNumber; ++MergedFileNumber) {
        std::string MergedFilePath = MergedFileCandidate(directory, MergedFileNumber);
        // The probe skips taken names cheaply; the exclusive create below still settles a race.
        if (FileExists(MergedFilePath))
            continue;
        const int fd = ::open(MergedFilePath.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue; // someone took the name after the probe
            throw FileFailure("create", MergedFilePath, errno);
        }
        return MergedFile(UniqueFd(fd), std::move(MergedFilePath));
    }
    throw MergeFailure(kNoFreeName + directory);
}

} // namespace quorvel
