#pragma once

#include "merge/base/merge_outcome.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvel {

// What the merge engine tells its front end. The engine reports and never
// waits on a person: each front end shows the reports in its own way (the
// window with its pointer, label, bar and boxes, the command-line tool on
// its error stream, tests by recording).
//
// Every call comes on the thread that called MergeSelectedFiles, in this
// order:
//
//   checking          with 0 first, before anything else is done (the
//                     clean-up of earlier leftovers, the check of each
//                     marked file), then at most ten times a second while
//                     the marked files are checked, and with all of them
//   copying           once, when every marked file has been checked (and
//                     the headers compared, where chosen) and the merged
//                     file opened, before the first entry is copied
//   entryDone         after each entry of the list, marked or not, in order
//   progress          from copying (0 bytes done) to the last byte written
//                     (every byte done), at most ten times a second
//   finishing         the merged file is complete and on disk and gets its
//                     name now; from here on a stop is no longer heard
//   finished          exactly once, last, with the outcome
//
// A merge that does not start, or fails, or is stopped, skips the calls
// that did not come to pass; finished always comes. stopRequested is asked
// before each block of input is read and once more after the merged file
// is on disk, before it is named: true stops the merge there and leaves
// nothing behind.
// It is also asked after each marked file is checked, so a stop is heard
// within a file's check on a slow disk.
class MergeView {
public:
    virtual ~MergeView() = default;

    // `checked` of the `total` marked files have been checked.
    virtual void checking(std::size_t /*checked*/, std::size_t /*total*/) {}
    // `totalBytes`: the sum of the marked files' sizes when checked.
    virtual void copying(std::uint64_t /*totalBytes*/) {}
    virtual void entryDone(std::size_t /*position*/) {}
    // `done` bytes of the marked files read of their `total`; never per line.
    virtual void progress(std::uint64_t /*done*/, std::uint64_t /*total*/) {}
    // Called on the engine's thread, so a front end on another thread
    // answers from a flag it sets.
    virtual bool stopRequested() { return false; }
    virtual void finishing() {}
    virtual void finished(const MergeOutcome &outcome) = 0;
};

} // namespace quorvel
