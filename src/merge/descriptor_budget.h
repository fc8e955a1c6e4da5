#pragma once

#include <cstddef>

namespace quorvel {

// How many more descriptors a merge may keep open for its inputs: the soft
// limit, first raised to the hard one, less the descriptors already open
// and a reserve for the output's naming, the front end and the reopen of an
// input that could not be kept. 0 when the open ones cannot be counted.
std::size_t DescriptorsToKeep();

} // namespace quorvel
