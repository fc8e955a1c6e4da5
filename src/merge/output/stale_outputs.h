#pragma once

namespace quorvel {

// How a leftover is deleted: unlinkat(directory, name, 0). Tests give one
// that plays a merge starting at that moment.
using RemoveEntryCall = int (*)(int directory, const char *name);
int RemoveEntry(int directory, const char *name);

// Deletes what merges killed on the way left in `directory` (a descriptor):
// hidden files whose lock this process can take (output_lock.h), with the
// empty name each had reserved, if any, and records of reservations whose
// file has its name. The lock is held while the file is deleted, so a merge
// that made the file and is about to lock it waits, and then finds it gone.
// Where locks are seen by this machine only (sshfs), a file another machine
// is writing is taken for a leftover too. A merged file that is not empty,
// and any file its record does not name as reserved, stays; so does
// everything where the file system has no locks, and a hidden file this
// user may not open for writing. Best effort: what cannot be read or
// deleted is left as it is.
void RemoveStaleHiddenOutputs(int directory, RemoveEntryCall remove = RemoveEntry);

} // namespace quorvel
