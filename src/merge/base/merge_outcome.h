#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

// Why a request did not start: a count that its options need.
enum class CountProblem {
    SpacingCountEmpty,
    HeaderCountEmpty,
    SpacingCountNotWhole,
    HeaderCountNotWhole,
    SpacingCountTooLarge,
};

// What a failed merge was doing when it failed.
enum class FailedStep {
    Read,   // an input file
    Write,  // the merged file
    Create, // the merged file, in its directory
    Merge,  // none in particular: memory, or something unforeseen
    StandardOutput, // the merged text, written to standard output instead of a file
};

// Why it failed.
enum class FailureCause {
    System,         // the system refused: systemError holds its error number
    NotInDirectory, // an input's name is no file name of the directory
    NotRegularFile,
    IsMergedFile,   // an input is the merged file being written
    Replaced,       // an input was replaced while it was merged
    Changed,        // an input changed while it was merged
    InvalidText,    // detail holds the encoding its mark promised
    NoFreeName,     // every merged file name of the directory is taken
    OutOfMemory,
    Unexpected,     // detail says what
};

// A failure as a value: the front end puts it into words.
struct MergeProblem {
    FailedStep step = FailedStep::Merge;
    std::string path; // the file, or for NoFreeName the directory
    FailureCause cause = FailureCause::Unexpected;
    int systemError = 0;
    std::string detail;
};

// An input longer at its end than when it was checked (a log written to
// meanwhile): its first `bytesMerged` bytes, all it had at the check, were
// merged.
struct GrownInput {
    std::string path;
    std::uint64_t bytesMerged = 0;
};

// One line of a header as a front end shows it: decoded as the header check
// compares it, without its line end, and at most kShownLineBytes long, cut
// before a UTF-8 sequence that would not fit, so a line of any length costs
// little to keep.
struct ShownLine {
    static constexpr std::size_t kShownLineBytes = 200;

    std::string text;
    bool cut = false; // the line goes on after `text`
};

// Where a file's header first differs from the first file's: the line's
// number within the header, from 1, and that line of each. A header that
// ends before it gives an empty line.
struct HeaderDifference {
    std::uint64_t line = 0;
    ShownLine first; // the first file's
    ShownLine other; // this file's
};

// How one run of the engine ended; exactly one of these per run. A merge
// refused for headers that differ and then merged anyway runs twice.
struct MergeOutcome {
    enum class End { Completed, NotStarted, Failed, Cancelled, HeadersDiffer };

    End end = End::Failed;
    std::string mergedFilePath; // Completed: the file, complete under its name
    std::vector<GrownInput> grownInputs; // Completed: merged as they were at the check
    CountProblem countProblem = CountProblem::SpacingCountEmpty; // NotStarted
    MergeProblem problem;                                        // Failed
    // HeadersDiffer (nothing written), or Completed with HeaderCheck::Warn:
    // the names of the files whose header differs from the first file's.
    std::vector<std::string> differingHeaders;
    // For each of differingHeaders, in the same order: where it differs.
    std::vector<HeaderDifference> headerDifferences;
};

} // namespace quorvel
