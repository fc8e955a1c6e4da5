#include "merge/output/merged_file_names.h"

#include "merge/base/merge_failure.h"
#include "merge/base/messages.h"

#include <cerrno>

namespace quorvel {

std::string DirectoryPrefix(const std::string &directory)
{
    // A root already ends in its separator, so it is not doubled. A drive
    // root as Windows writes it ("C:\\") counts too: the engine takes
    // directories as its front ends give them, and one may give that form.
    const bool driveRoot = directory.size() == 3 && directory.find('\\') == 2;
    if (driveRoot || directory == "/")
        return directory;
    return directory + '/';
}

std::string MergedFileName(const OutputPlace &place, int number)
{
    return "merged file" + std::to_string(number) + place.extension;
}

bool IsMergedFileName(std::string_view name, std::string_view extension)
{
    constexpr std::string_view kStem = "merged file";
    if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (!name.starts_with(kStem) || !name.ends_with(extension))
        return false;
    const std::string_view digits =
        name.substr(kStem.size(), name.size() - kStem.size() - extension.size());
    // As std::to_string writes the numbers: no sign, no leading zero.
    if (digits.empty() || digits.size() > 5 || (digits.size() > 1 && digits.front() == '0'))
        return false;
    int number = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return false;
        number = number * 10 + (digit - '0');
    }
    return number <= kLastMergedFileNumber;
}

std::string MergedFileCandidate(const OutputPlace &place, int number)
{
    return DirectoryPrefix(place.directory) + MergedFileName(place, number);
}

int TakeLowestFreeName(const OutputPlace &place, int number,
                       const std::function<int(const char *name)> &take)
{
    for (; number <= kLastMergedFileNumber; ++number) {
        if (take(MergedFileName(place, number).c_str()) == 0)
            return number;
        if (errno != EEXIST)
            throw FileFailure(FailedStep::Create, MergedFileCandidate(place, number), errno);
    }
    throw FileFailure(FailedStep::Create, place.directory, FailureCause::NoFreeName);
}

} // namespace quorvel
