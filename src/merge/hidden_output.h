#pragma once

#include "merge/merged_file_names.h"
#include "merge/output_calls.h"
#include "merge/output_way.h"

#include <memory>
#include <string>
#include <string_view>

namespace quorvel {

// Where a file system cannot hold a file without a name, a merged file is
// written under a hidden name and renamed when complete, never replacing
// an entry. The name carries the host and the process that writes it, and
// does not end in ".txt", so no list of text files shows it:
// ".quorvel-merge-<pid>-<serial>@<host>.tmp".
std::string HiddenOutputPath(const std::string &directory, int serial);

// True for a name of that form, whichever process wrote it: no list shows
// such a file, whatever kind of file the list shows.
bool IsHiddenOutputName(std::string_view name);

// Returns nullptr where the file system refuses such a name (too long, or
// characters it cannot hold). Throws MergeFailure ("Cannot create
// <candidate>: ...") when the directory refuses the file for another reason.
std::unique_ptr<OutputWay> OpenHiddenOutput(const OutputPlace &place, int number,
                                            const OutputCalls &calls);

// Deletes the hidden files in `directory` left by processes of this host
// that no longer run (killed mid-merge, or the machine lost power). Files of
// running processes and of other hosts stay. Best effort: what cannot be
// read or deleted is left as it is.
void RemoveStaleHiddenOutputs(const std::string &directory);

} // namespace quorvel
