/*
 * Runs the text copy over an input file either directly or through a wrapper that reports its
 * reads to a CopyWatch. The wrapper offers the same read, readAt and path calls as the file, so
 * CopyTextLines accepts either.
 */
#include "merge/line_copy.h"

#include "merge/inputs/input_file.h"
#include "merge/text/line_copier.h"
#include "merge/output/merged_file.h"

namespace quorvel {

namespace {

// An input file whose reads the caller hears of.
class WatchedInput {
public:
    WatchedInput(InputFile &file, CopyWatch &watch) : m_file(file), m_watch(watch) {}

    std::size_t read(char *buffer, std::size_t capacity)
    {
        m_watch.beforeRead();
        const std::size_t count = m_file.read(buffer, capacity);
        // Passes on the count really read, which can be below capacity, or 0 when the read gave
        // nothing.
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

} // namespace

bool CopyLines(InputFile &input, MergedFile &output, std::uint64_t dropCount, char *buffer,
               std::uint64_t &heldLineEnds, const TextForm &form, CopyWatch *watch)
{
    if (watch == nullptr)
        return CopyTextLines(input, output, dropCount, buffer, heldLineEnds, form);
    // Holds only references, so input and watch must last until the copy returns.
    WatchedInput watched(input, *watch);
    return CopyTextLines(watched, output, dropCount, buffer, heldLineEnds, form);
}

} // namespace quorvel
