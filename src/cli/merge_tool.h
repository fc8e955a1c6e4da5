#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quorvel {

// The exit statuses of quorvel-merge.
inline constexpr int kMerged = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsageError = 2;

// Runs quorvel-merge on the arguments after the program name: reads them,
// lists the directory where no file is named, and merges. The completion
// message, --help and --version go to out; every other message goes to err.
// Returns the exit status.
int RunMergeTool(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err);

} // namespace quorvel
