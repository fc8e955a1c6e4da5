/*
 * Words a system error as a MergeFailure, which is returned for the caller to throw.
 */
#include "merge/merge_failure.h"

#include <cstring>

namespace quorvel {

MergeFailure FileFailure(const char *verb, const std::string &path, int errorNumber)
{
    return MergeFailure(std::string("Cannot ") + verb + " " + path + ": "
                        + std::strerror(errorNumber));
}

} // namespace quorvel
