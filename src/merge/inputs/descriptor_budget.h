#pragma once

#include <cstddef>

namespace quorvel {

// How many more descriptors a merge may keep open for its inputs: the soft
// limit as the front end left it, less the descriptors already open and
// `reserve` (for the output's naming, the front end and the reopen of an
// input that could not be kept). 0 when the open ones cannot be counted.
// Changes no limit: the limits are the front end's to set.
std::size_t DescriptorsToKeep(std::size_t reserve);

} // namespace quorvel
