#include "merge/file_search.h"

#include <sys/stat.h>

namespace quorvel {

bool FileExists(const std::string &path)
{
    // lstat: the entry itself counts, not what a link points to, because an
    // exclusive create fails on any entry of that name.
    struct stat entry {};
    return ::lstat(path.c_str(), &entry) == 0;
}

} // namespace quorvel
