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

// "12 s", "3 min 5 s", "25 min", "2 h 10 min": the time left, rounded up
// to a whole second and shortened as it grows. The units read the same in
// every language the front ends speak.
std::string DurationLeft(double seconds);

// "about 12 s left", "about 3 min 5 s left", "about 25 min left",
// "about 2 h 10 min left".
std::string AboutTimeLeft(double seconds);

} // namespace quorvel
