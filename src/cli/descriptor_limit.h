#pragma once

namespace quorvel {

// Raises this process's soft limit on open descriptors to its hard limit,
// so that a merge of many files keeps them all open from the check to the
// copy. Only the command-line tool does this: it starts no other program
// that would inherit the raised limit.
void RaiseDescriptorLimit();

} // namespace quorvel
