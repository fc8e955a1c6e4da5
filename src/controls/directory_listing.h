#pragma once

#include <QString>

#include <string>
#include <system_error>
#include <vector>

namespace quorvel {

// The outcome of opening a directory in a list: empty when it worked,
// otherwise the system's reason ("Permission denied").
struct OpenResult {
    QString failureReason;
    bool ok() const { return failureReason.isEmpty(); }
};

// The names of a directory's subdirectories as the directory list shows
// them: hidden (dot) directories left out, links to directories included,
// sorted like the file list. Throws std::system_error with the system's
// error code when the directory cannot be read.
std::vector<std::string> ListSubdirectories(const std::string &directory);

// The path in the file system's encoding, and back.
std::string ToFileSystemPath(const QString &path);
QString FromFileSystemPath(const std::string &path);

// The reason a std::system_error carries, as the user reads it.
QString ReasonOf(const std::system_error &error);

} // namespace quorvel
