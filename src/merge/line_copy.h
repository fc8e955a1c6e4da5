#pragma once

#include "merge/inputs/input_file.h"
#include "merge/text/line_copier.h"
#include "merge/text/text_form.h"

#include <cstddef>
#include <cstdint>

namespace quorvel {

// What the caller of CopyLines hears of the copy, block by block.
class CopyWatch {
public:
    virtual ~CopyWatch() = default;
    // Before each read of the file; what it throws ends the copy.
    virtual void beforeRead() = 0;
    // After each read in the file's order: `bytes` more of it read. A file
    // that is looked ahead in (to tell UTF-32 from UTF-16) is counted once.
    virtual void bytesRead(std::size_t bytes) = 0;
};

// An input file whose reads the caller hears of.
class WatchedInput {
public:
    WatchedInput(InputFile &file, CopyWatch &watch) : m_file(file), m_watch(watch) {}

    std::size_t read(char *buffer, std::size_t capacity)
    {
        m_watch.beforeRead();
        const std::size_t count = m_file.read(buffer, capacity);
        m_watch.bytesRead(count);
        return count;
    }

    // Reads ahead without moving on: those bytes are counted when read().
    std::size_t readAt(char *buffer, std::size_t capacity, std::uint64_t offset)
    {
        m_watch.beforeRead();
        return m_file.readAt(buffer, capacity, offset);
    }

    std::string path() const { return m_file.path(); }

private:
    InputFile &m_file;
    CopyWatch &m_watch;
};

// Copies the lines of `input` to the end of `output` (the merged file, or
// the preview's text), dropping lines 1 to
// `dropCount`. CR, LF and CR LF each end one line, also when a CR LF pair is
// split between two blocks; every line written ends with the line end of
// `form`, a last line without a line end included. With a name in `form`,
// its name line (see FileNameLine) goes before the kept lines, also when
// none is kept. All other bytes pass unchanged, except in
// text whose byte-order mark says UTF-16 or UTF-32: that is decoded,
// streaming, and written as UTF-8, its lines counted in characters. A
// byte-order mark of any of these encodings at the start of the file gives
// the UTF-8 mark, written only when it becomes the first bytes of the output.
// `heldLineEnds` empty lines, held back while the output has no text, go out
// after that mark, before the file's name line or first kept line; the count
// is cleared then.
// `buffer` holds kBlockSize bytes. `watch`, when given, hears of every read.
// Returns whether the file holds at least one line. Throws MergeFailure when
// the file cannot be read or its marked text is not valid in its encoding.
template <class Output>
bool CopyLines(InputFile &input, Output &output, std::uint64_t dropCount, char *buffer,
               std::uint64_t &heldLineEnds, const TextForm &form = {},
               CopyWatch *watch = nullptr)
{
    if (watch == nullptr)
        return CopyTextLines(input, output, dropCount, buffer, heldLineEnds, form);
    WatchedInput watched(input, *watch);
    return CopyTextLines(watched, output, dropCount, buffer, heldLineEnds, form);
}

} // namespace quorvel
