#pragma once

namespace quorvel {

// Deletes what merges killed on the way left in `directory` (a descriptor):
// hidden files whose lock nobody holds, whoever wrote them on whichever
// machine, with the empty name each had reserved, if any, and records of
// reservations whose file has its name. A merged file that is not empty,
// and any file its record does not name, stays; so does everything where
// the file system cannot tell whether a lock is held. Best effort: what
// cannot be read or deleted is left as it is.
void RemoveStaleHiddenOutputs(int directory);

} // namespace quorvel
