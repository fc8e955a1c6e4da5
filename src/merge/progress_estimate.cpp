/*
 * Turns progress counts into a percentage, a time left and its text. The count-based overloads do
 * the arithmetic; the MergeProgress ones run them on bytes and on entries and keep the more
 * cautious answer.
 */
#include "merge/progress_estimate.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

constexpr double kFirstEstimateAfter = 1.0; // seconds

} // namespace

int PercentDone(std::uint64_t done, std::uint64_t total)
{
    // Also keeps a zero total out of the division below.
    if (total == 0 || done >= total)
        return 100;
    // The cast truncates: 999 of 1000 gives 99.
    return static_cast<int>(static_cast<double>(done) * 100.0 / static_cast<double>(total));
}

std::optional<double> SecondsLeft(std::uint64_t done, std::uint64_t total, double elapsedSeconds)
{
    // Nothing done would make the rate zero, and done above total would wrap the unsigned
    // subtraction.
    if (elapsedSeconds < kFirstEstimateAfter || done == 0 || done >= total)
        return std::nullopt;
    // With 30 of 120 done in 10 seconds, the rate is 3 and the 90 left take 30 seconds.
    const double rate = static_cast<double>(done) / elapsedSeconds;
    return static_cast<double>(total - done) / rate;
}

int PercentDone(const MergeProgress &progress)
{
    return std::min(PercentDone(progress.bytesDone, progress.bytesTotal),
                    PercentDone(progress.entriesDone, progress.entriesTotal));
}

std::optional<double> SecondsLeft(const MergeProgress &progress, double elapsedSeconds)
{
    const std::optional<double> byBytes =
        SecondsLeft(progress.bytesDone, progress.bytesTotal, elapsedSeconds);
    const std::optional<double> byEntries =
        SecondsLeft(progress.entriesDone, progress.entriesTotal, elapsedSeconds);
    if (byBytes && byEntries)
        return std::max(*byBytes, *byEntries);
    // A measure that is finished or not yet started gives no estimate, so the other stands alone.
    return byBytes ? byBytes : byEntries;
}

std::string DurationLeft(double seconds)
{
    // Rounded up: "0 s" left would say it is done.
    const auto whole = static_cast<std::uint64_t>(std::ceil(std::max(seconds, 1.0)));
    // 59.2 becomes 60 and reads "1 min 0 s"; 3725 reads "1 h 2 min", its last 5 seconds dropped.
    std::string text;
    // Seconds only while they matter, so the text stays short.
    if (whole < 60)
        text += std::to_string(whole) + " s";
    else if (whole < 600)
        text += std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
    else if (whole < 3600)
        text += std::to_string(whole / 60) + " min";
    else
        text += std::to_string(whole / 3600) + " h " + std::to_string(whole % 3600 / 60) + " min";
    return text;
}

std::string AboutTimeLeft(double seconds)
{
    return "about " + DurationLeft(seconds) + " left";
}

} // namespace quorvel
