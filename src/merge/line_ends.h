#pragma once

namespace quorvel {

// Finds the next CR or LF of one block. Each character has its own memchr
// cursor, searched again only once the scan has passed its last find, so
// every byte is scanned at most once per character.
class LineEndFinder {
public:
    explicit LineEndFinder(const char *end) : end_(end) {}

    const char *next(const char *from);

private:
    const char *find(const char *from, char c) const;

    const char *end_;
    const char *nextCr_ = nullptr;
    const char *nextLf_ = nullptr;
};

// Finds, in one block, the line ends that must change to become CR LF:
// each CR or LF that is not half of a CR LF pair lying wholly in the block.
// A CR in the block's last byte is one, since its partner is not in view.
class IrregularLineEndFinder {
public:
    explicit IrregularLineEndFinder(const char *end) : end_(end), lineEnds_(end) {}

    // The first such line end at or after `from`, or the block's end. The
    // byte before `from` counts as no CR, so a LF at `from` is one. Calls
    // must come with `from` never moving back.
    const char *next(const char *from);

private:
    const char *end_;
    LineEndFinder lineEnds_;
};

} // namespace quorvel
