#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorvel {

// Whole percent of `total` that `done` is, 0 to 100; an empty total is done.
int PercentDone(std::uint64_t done, std::uint64_t total);

// The seconds the rest should take at the average rate so far, once about a
// second has passed and something is done; none before, when a guess would
// only jump about, and none once everything is done.
std::optional<double> SecondsLeft(std::uint64_t done, std::uint64_t total, double elapsedSeconds);

// How far a merge is by both of its measures: the bytes of the marked
// files read, and the entries of the list done. Many small files take their
// time in opening, not in bytes, so neither measure alone tells.
struct MergeProgress {
    std::uint64_t bytesDone = 0;
    std::uint64_t bytesTotal = 0;
    std::uint64_t entriesDone = 0;
    std::uint64_t entriesTotal = 0;
};

// The percentage of the measure that is further behind.
int PercentDone(const MergeProgress &progress);

// The longer of the two measures' times left, as SecondsLeft guesses each.
std::optional<double> SecondsLeft(const MergeProgress &progress, double elapsedSeconds);

// "12 s", "3 min 5 s", "25 min", "2 h 10 min": the time left, rounded up
// to a whole second and shortened as it grows. The units read the same in
// every language the front ends speak.
std::string DurationLeft(double seconds);

// "about 12 s left", "about 3 min 5 s left", "about 25 min left",
// "about 2 h 10 min left".
std::string AboutTimeLeft(double seconds);

} // namespace quorvel
