#pragma once

namespace quorvel {

// The first CR or LF in [from, end) that is not half of a CR LF pair lying
// wholly in that range, or `end` when there is none. The byte before `from`
// is taken as no CR, so a LF at `from` is always returned; a CR in the last
// byte is returned too, since its partner is not in view.
const char *FindIrregularLineEnd(const char *from, const char *end);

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

} // namespace quorvel
