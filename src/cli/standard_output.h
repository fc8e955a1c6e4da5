#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// Writes text whole to standard output and closes it. A script takes the
// exit status for the truth, so a write or close that fails (a full disk, a
// closed pipe's reader gone) must not pass unseen: returns the reason of the
// first failure, or an empty string. A standard output that was never open
// is no failure when there is nothing to write.
std::string WriteAndCloseStandardOutput(std::string_view text);

} // namespace quorvel
