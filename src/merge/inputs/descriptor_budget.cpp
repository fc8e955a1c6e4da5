/*
 * Subtracts the descriptors in use and the reserve from the soft limit; a limit or count that
 * cannot be read gives 0, so callers then keep no input open.
 */
#include "merge/inputs/descriptor_budget.h"

#include <dirent.h>
#include <sys/resource.h>

#include <optional>

namespace quorvel {

namespace {

// The soft limit on open descriptors.
std::size_t DescriptorLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    return limit.rlim_cur == RLIM_INFINITY ? static_cast<std::size_t>(-1)
                                           : static_cast<std::size_t>(limit.rlim_cur);
}

// The descriptors open in this process, counted in /proc/self/fd.
std::optional<std::size_t> OpenDescriptors()
{
    DIR *listing = ::opendir("/proc/self/fd");
    if (listing == nullptr)
        return std::nullopt;
    std::size_t count = 0;
    // The listing's own descriptor is among the entries counted.
    while (const dirent *entry = ::readdir(listing)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    ::closedir(listing);
    return count;
}

} // namespace

std::size_t DescriptorsToKeep(std::size_t reserve)
{
    const std::size_t limit = DescriptorLimit();
    const std::optional<std::size_t> open = OpenDescriptors();
    // Tested before subtracting, since the unsigned result would wrap: limit 1024 with 20 open and
    // 30 reserved leaves 974.
    if (!open || limit <= *open + reserve)
        return 0;
    return limit - *open - reserve;
}

} // namespace quorvel
