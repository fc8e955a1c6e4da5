#pragma once

#include "merge/merge_settings.h"

#include <string>

namespace quorvel {

class MergedFile;

// True when `name` names a file of the directory, nothing above or below it.
bool NamesFileInDirectory(const std::string &name);

// Checks, before the first byte is copied, that every selected entry names
// a regular file of the directory that can be opened for reading and is not
// `output`. Throws MergeFailure ("Cannot read " + path + ": " + reason) for
// the first that fails, so a stale entry at the end of a long list stops
// the merge before anything is written.
void CheckSelectedEntries(const MergeSettings &settings, const MergedFile &output);

} // namespace quorvel
