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

// Creates, exclusively, the merged file with the lowest free number in
// `directory`. A number whose name any entry holds is taken; so is one whose
// entry appears between the probe and the create. Throws MergeFailure when
// every number is taken or the file cannot be created.
MergedFile OpenMergedFile(const std::string &directory);

} // namespace quorvel
