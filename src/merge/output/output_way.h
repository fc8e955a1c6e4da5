#pragma once


namespace quorvel {

// How a merged file is written and how it gets its name: without a name
// until complete (unnamed_output.h), under a hidden name (hidden_output.h),
// or under its final name (direct_output.h). OpenMergedFile chooses one
// when it opens the file, and that one does everything after.
class OutputWay {
public:
    OutputWay() = default;
    OutputWay(const OutputWay &) = delete;
    OutputWay &operator=(const OutputWay &) = delete;
    virtual ~OutputWay() = default;

    // The descriptor the bytes are written to, until name() or discard().
    virtual int fd() const = 0;

    // Closes the complete file, its data already on disk, and gives it the
    // name "merged fileN.txt" with the lowest free N from `number` on,
    // moving on where an entry took a name meanwhile. Returns that N.
    // Throws MergeFailure when the close or the naming fails, or when no
    // name is free; the file is incomplete then, and discard() deletes it.
    virtual int name(int number) = 0;

    // Closes and deletes the incomplete file; nothing once it is named.
    virtual void discard() noexcept = 0;
};

} // namespace quorvel
