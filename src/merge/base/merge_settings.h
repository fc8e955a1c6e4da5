#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quorvel {

// The choice of the "Header Information" group.
enum class HeaderMode { Keep, StripAll, StripAfterFirst };

// The choice of the "Line Spacing" group.
enum class SpacingMode { None, Insert };

// Whether the header lines a merge drops after the first file are compared
// with the first file's before anything is written: not at all, told of in
// the outcome, or the merge refused when one differs.
enum class HeaderCheck { Off, Warn, Refuse };

// How every line of the merged file ends.
enum class LineEnd { CrLf, Lf };

// One line of the file list: the name as the list shows it (no directory;
// a path relative to it, such as "2024/jan.txt", where the list includes
// subfolders) and whether the line is marked.
struct MergeEntry {
    std::string FileName;
    bool Selected = false;
};

// The merge request, taken from a front end at the moment Merge is pressed.
// Count texts are kept exactly as typed; the merge reads them when it uses them.
struct MergeSettings {
    std::string Directory;
    std::vector<MergeEntry> Entries;
    quorvel::HeaderMode HeaderMode = quorvel::HeaderMode::Keep;
    std::string HeaderCountText;
    quorvel::SpacingMode SpacingMode = quorvel::SpacingMode::None;
    std::string SpacingCountText;
    // Where the merged file goes; empty: beside the files, in Directory.
    std::string OutputDirectory;
    // How the merged file's name ends: the extension of the kind of file
    // the list shows.
    std::string MergedFileExtension = ".txt";
    // Descriptors the front end keeps free for itself (and the merge's own
    // naming) while the merge keeps its inputs open within the soft limit.
    std::size_t DescriptorReserve = 16;
    // The merged text goes to standard output instead of a file in OutputDirectory.
    bool ToStandardOutput = false;
    // Entries may name files in subfolders by their relative paths ("2024/jan.txt").
    bool IncludeSubfolders = false;
    // A line "==> NAME <==" before each marked file's kept text.
    bool FileNameLines = false;
    // How every line written ends, spacing and name lines included.
    quorvel::LineEnd LineEnds = quorvel::LineEnd::CrLf;
    // With the header stripped after the first file: compare the headers.
    quorvel::HeaderCheck HeaderCheck = quorvel::HeaderCheck::Off;
};

// How many entries of the request are marked.
inline std::size_t MarkedCount(const MergeSettings &settings)
{
    std::size_t marked = 0;
    for (const MergeEntry &entry : settings.Entries)
        marked += entry.Selected ? 1 : 0;
    return marked;
}

} // namespace quorvel
