#include "cli/descriptor_limit.h"

#include <sys/resource.h>

namespace quorvel {

void RaiseDescriptorLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max)
        return;
    limit.rlim_cur = limit.rlim_max;
    // Refused, the merge only keeps fewer inputs open.
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace quorvel
