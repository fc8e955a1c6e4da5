#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvel {

class InputFile;
class MergedFile;

// Input is read in blocks of this size into one buffer reused for every file.
inline constexpr std::size_t kBlockSize = 256 * 1024;

// Copies the lines of `input` to the end of `output`, dropping lines 1 to
// `dropCount`. CR, LF and CR LF each end one line, also when a CR LF pair is
// split between two blocks; every line written ends with CR LF, a last line
// without a line end included. All other bytes pass unchanged. A UTF-8
// byte-order mark at the start of the file is written only when it becomes
// the first bytes of the output. `buffer` holds kBlockSize bytes.
// Returns whether the file holds at least one line.
bool CopyLines(InputFile &input, MergedFile &output, std::uint64_t dropCount, char *buffer);

} // namespace quorvel
