#pragma once

#include <stdexcept>
#include <string>

namespace quorvel {

// A failure that ends a merge. Its text is the message the user sees,
// naming the file and the system's reason.
class MergeFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Cannot <verb> <path>: <strerror(errorNumber)>"
MergeFailure FileFailure(const char *verb, const std::string &path, int errorNumber);

} // namespace quorvel
