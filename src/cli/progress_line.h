#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

// The text of the tool's progress line: percent, bytes done of the total,
// and from about a second on the rate and the time left, e.g.
// "37 %  1.2 GiB of 3.4 GiB  512.0 MiB/s  about 4 s left".
std::string ProgressLineText(std::uint64_t done, std::uint64_t total, double elapsedSeconds);

// "512 B", "1.5 KiB", "12.0 MiB", "3.4 GiB".
std::string ByteCount(double bytes);

} // namespace quorvel
