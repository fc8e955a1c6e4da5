#pragma once

#include "merge/output/merged_file_names.h"
#include "merge/output/output_calls.h"
#include "merge/output/output_way.h"

#include <memory>
#include <string>
#include <string_view>

namespace quorvel {

// Where a file system cannot hold a file without a name, a merged file is
// written under a hidden name and renamed when complete, never replacing
// an entry. The merge holds a lock on it while it writes and names it
// (output_lock.h); a hidden file whose lock another merge can take is a
// leftover (stale_outputs.h). The name
// carries the host and the process only to keep names apart, and does not
// end in ".txt": ".quorvel-merge-<pid>-<serial>@<host>.tmp".
std::string HiddenOutputName(int serial);

// Where the file system can neither rename without replacing nor link
// (FAT, exFAT), the final name is reserved by an exclusive create and the
// hidden file renamed over it. The name is written first into a record
// beside the hidden file, its name and ".name", and a NUL byte added once
// the reservation is made, so that the next merge in the directory can
// remove the empty reservation a kill left, and never a file of that name
// that the killed merge did not make.
std::string ReservationRecordName(std::string_view hiddenName);

// The name a record's text says was reserved, or empty where the record
// holds no merged file's name or the reservation was not made.
std::string ReservedNameIn(std::string_view recordText);

// The hidden file a record belongs to.
std::string_view HiddenNameOfRecord(std::string_view recordName);

// True for a hidden file of a merge (".tmp").
bool IsHiddenOutputName(std::string_view name);
// True for a record of a reserved name (".tmp.name").
bool IsReservationRecordName(std::string_view name);

// Whether the entry `name` in `directory` is the file open on `fd`.
bool NamesOpenFile(int directory, const std::string &name, int fd);

// Opens a hidden file in `directory` (a descriptor, held by the caller
// until the file is named) and takes its lock. Returns nullptr where the
// file system refuses such a name (too long, or characters it cannot hold).
// Throws MergeFailure ("Cannot create <candidate>: ...") when the directory
// refuses the file for another reason.
std::unique_ptr<OutputWay> OpenHiddenOutput(const OutputPlace &place, int directory, int number,
                                            const OutputCalls &calls);

} // namespace quorvel
