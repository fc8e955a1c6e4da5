#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quorvel {

// Where a merged file goes and how its name ends: "merged fileN" +
// extension, in `directory`.
struct OutputPlace {
    std::string directory;
    std::string extension = ".txt";
};

// The numbers a merged file's name can carry: "merged file0.txt" to
// "merged file32767.txt".
inline constexpr int kFirstMergedFileNumber = 0;
inline constexpr int kLastMergedFileNumber = 32767;

// The text to which a file name is appended to name a file in `directory`.
// A Windows drive root ("C:\", exactly three characters) and the POSIX root
// "/" already end in a separator; every other directory gets one appended.
std::string DirectoryPrefix(const std::string &directory);

// The name of the candidate with this number in its directory: "merged
// file" + N + extension.
std::string MergedFileName(const OutputPlace &place, int number);

// Whether `name`, or the last part of a path such as "2024/merged file3.csv",
// is a name this program gives its merged files with this extension:
// "merged file" + a number from 0 to 32767 as MergedFileName writes it.
// Such a file in a listing is most likely an earlier merge.
bool IsMergedFileName(std::string_view name, std::string_view extension);

// The path of that candidate: prefix + its name. Messages name it.
std::string MergedFileCandidate(const OutputPlace &place, int number);

// The one search for the lowest free number: calls `take` with the names of
// the candidates from `number` on until it returns 0, and returns that
// number. `take` returns -1 with errno EEXIST for a name that is taken,
// which moves on to the next number. Throws MergeFailure ("Cannot create
// <candidate>: ...") for any other reason, and "There is no free name ..."
// after the last number.
int TakeLowestFreeName(const OutputPlace &place, int number,
                       const std::function<int(const char *name)> &take);

} // namespace quorvel
