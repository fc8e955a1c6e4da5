#pragma once

#include "merge/listing/file_pattern.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The names the file list shows for a directory, in list order: regular
// files matching the pattern ("*.txt" unless another is given, compared
// without regard to case), sorted by NaturalLess. Hidden (dot) files, the
// hidden files of merges in progress among them, and directories are left
// out; a hidden file is merged only when named.
// Throws std::system_error, carrying the system's error code, when the
// directory cannot be opened or read.
std::vector<std::string> ListTextFiles(const std::string &directory,
                                       const FilePattern &pattern = FilePattern());

// The listing of a directory with its subfolders.
struct TextFileTree {
    // Each file as its path relative to the directory ("top.txt",
    // "2024/jan.txt"), sorted by NaturalLess on those paths.
    std::vector<std::string> files;
    // Every folder the listing entered, relative to the directory: "" for the
    // directory itself, then paths such as "2024" (no trailing separator).
    std::vector<std::string> folders;
};

// The files ListTextFiles would list in `directory` and in every folder
// beneath it. Hidden (dot) folders and links to folders are not entered
// (folder_walk.h says which subfolders are passed over and which failures
// throw); links to files count as in one directory.
TextFileTree ListTextFileTree(const std::string &directory,
                              const FilePattern &pattern = FilePattern());

// Case-insensitive order (letters of any script) in which runs of digits compare by value
// ("part2" before "part10"). As GNU ls -v does, a name is compared without
// its extension first ("sample.txt" before "sample-1.txt", "1.5.0.txt"
// before "1.5.0.7.txt"), and a path folder by folder ("2024/dec.txt" before
// "2024-old/jan.txt"); ties are broken by plain byte order, so the order is
// total.
bool NaturalLess(std::string_view left, std::string_view right);

} // namespace quorvel
