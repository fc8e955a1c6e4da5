#pragma once

#include <string>

namespace quorvel {

// True when the file system holds an entry of exactly this path: a file, a
// directory, or any other kind, a dangling symbolic link included. A probe
// that fails for any reason counts as false.
bool FileExists(const std::string &path);

} // namespace quorvel
