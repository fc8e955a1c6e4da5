#pragma once

#include "merge/text/instruction_sets.h"
#include "merge/base/merge_settings.h"

#include <cstddef>
#include <string_view>

namespace quorvel {

// Finds the next CR or LF of one block. Each character has its own memchr
// cursor, searched again only once the scan has passed its last find, so
// every byte is scanned at most once per character.
class LineEndFinder {
public:
    explicit LineEndFinder(const char *end) : m_end(end) {}

    const char *next(const char *from);

private:
    const char *find(const char *from, char c) const;

    const char *m_end;
    const char *m_nextCr = nullptr;
    const char *m_nextLf = nullptr;
};

// The line ends of [from, end) that must change to become CR LF are each CR
// or LF that is not half of a CR LF pair lying wholly in the range. The byte
// before `from` counts as no CR, so a LF at `from` is one; a CR in the last
// byte is one, since its partner is not in view. Both functions look at the
// text 64 bytes at a time, with the vector instructions of `set` (one that
// CanRun accepts), so clean CR LF text costs no more than a glance.

// The first line end of [from, end) that must change, or `end`.
const char *FindIrregularLineEnd(const char *from, const char *end,
                                 InstructionSet set = FastestInstructionSet());

// Room `to` must have for CopyWithCrLf of `size` bytes: every byte may be a
// line end that grows to two, and the last 64-byte chunk is written whole.
constexpr std::size_t CrLfCopyCapacity(std::size_t size) { return 2 * size + 128; }

// Copies [from, end) to `to`, each line end that must change written as
// CR LF, every other byte unchanged. `to` holds CrLfCopyCapacity(end - from)
// bytes. Returns the end of what was written.
char *CopyWithCrLf(const char *from, const char *end, char *to,
                   InstructionSet set = FastestInstructionSet());

// The bytes that end a line of the merged file.
constexpr std::string_view LineEndText(LineEnd lineEnd)
{
    return lineEnd == LineEnd::Lf ? std::string_view("\n") : std::string_view("\r\n");
}

// To become LF, every CR of [from, end) must change: a CR with a LF after it
// in the range is dropped, any other CR (the last byte's too) becomes LF.
// Text without a CR passes whole; memchr finds the first CR with the
// processor's vector instructions.

// Room `to` must have for CopyWithLf of `size` bytes: nothing grows, and the
// last 64-byte chunk is written whole.
constexpr std::size_t LfCopyCapacity(std::size_t size) { return size + 128; }

// Copies [from, end) to `to` with each CR changed as above, every other byte
// unchanged. `to` holds LfCopyCapacity(end - from) bytes. Returns the end of
// what was written.
char *CopyWithLf(const char *from, const char *end, char *to,
                 InstructionSet set = FastestInstructionSet());

} // namespace quorvel
