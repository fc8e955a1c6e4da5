#pragma once

#include "merge/merged_file.h"

#include <string>

namespace quorvel {

// The numbers a merged file's name can carry: "merged file0.txt" to
// "merged file32767.txt".
inline constexpr int kFirstMergedFileNumber = 0;
inline constexpr int kLastMergedFileNumber = 32767;

// The text to which a file name is appended to name a file in `directory`.
// A Windows drive root ("C:\", exactly three characters) and the POSIX root
// "/" already end in a separator; every other directory gets one appended.
std::string DirectoryPrefix(const std::string &directory);

// The path of the candidate with this number: prefix + "merged file" + N + ".txt".
std::string MergedFileCandidate(const std::string &directory, int number);

// Opens the merged file of one merge in `directory`, to be named "merged
// fileN.txt" with the lowest free number once it is complete. Before that
// it has no name where the file system allows it, otherwise a hidden one
// (and, where neither can be done, the final name itself). A number whose
// name any entry holds is taken. Deletes the hidden files that merges
// killed on the way left behind. Throws MergeFailure when every number is
// taken or the file cannot be created.
MergedFile OpenMergedFile(const std::string &directory,
                          const OutputCalls &calls = SystemOutputCalls());

} // namespace quorvel
