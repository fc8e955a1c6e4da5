#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// The files a list shows by default.
inline constexpr std::string_view kTextFilePattern = "*.txt";

// A shell pattern for the names of a directory's files ("*.csv", "*",
// "report-*.log"), compared without regard to case. The listing leaves
// hidden (dot) files out whatever the pattern.
class FilePattern {
public:
    explicit FilePattern(std::string_view glob = kTextFilePattern);

    const std::string &glob() const { return m_glob; }
    bool matches(std::string_view name) const;

    // The extension of the merged file made from such files: the pattern's
    // own after its last dot when that part is plain text (".csv" for
    // "*.csv"), otherwise ".txt" (for "*", say).
    std::string mergedFileExtension() const;

private:
    std::string m_glob;
    // "*" and a plain ending, the common case: compared without fnmatch,
    // which costs more than the rest of a listing.
    bool m_endingOnly = false;
    std::string m_ending;
};

} // namespace quorvel
