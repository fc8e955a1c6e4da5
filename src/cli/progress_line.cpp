/*
 * Builds the progress text from the numbers passed in and keeps no state between calls; one
 * formatter serves both the amounts and the rate.
 */
#include "cli/progress_line.h"

#include "cli/cli_text.h"
#include "merge/progress_estimate.h"

#include <array>
#include <cstdio>

namespace quorvel {

std::string ByteCount(double bytes)
{
    constexpr std::array kUnits{"KiB", "MiB", "GiB", "TiB"};
    if (bytes < 1024)
        return std::to_string(static_cast<std::uint64_t>(bytes)) + " B";
    std::size_t unit = 0;
    bytes /= 1024;
    // Stops at the last unit, so 1536 bytes give 1.5 KiB, while 2048 TiB stays 2048.0 TiB.
    while (bytes >= 1024 && unit + 1 < kUnits.size()) {
        bytes /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", bytes, kUnits[unit]);
    return text;
}

std::string ProgressLineText(std::uint64_t done, std::uint64_t total, double elapsedSeconds)
{
    std::string text = std::to_string(PercentDone(done, total)) + " %  "
                       + CliText("%1 of %2", {ByteCount(static_cast<double>(done)),
                                                  ByteCount(static_cast<double>(total))});
    // Without an estimate the rate is left out too, so the division by elapsedSeconds happens only
    // once SecondsLeft gives a value.
    if (const std::optional<double> left = SecondsLeft(done, total, elapsedSeconds)) {
        text += "  " + ByteCount(static_cast<double>(done) / elapsedSeconds) + "/s  "
                + CliText("about %1 left", {DurationLeft(*left)});
    }
    return text;
}

} // namespace quorvel
