#pragma once

namespace quorvel {

// Screen readers hear the drive list by its name ("Drives") and its shown
// entry as its value, as any named control. On Linux the toolkit would name
// a drop-down list by its shown entry. Installed once, by the first list.
void NameDriveListsForScreenReaders();

} // namespace quorvel
