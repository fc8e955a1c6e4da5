#include "merge/line_copy.h"

#include "merge/input_file.h"
#include "merge/line_copier.h"
#include "merge/merged_file.h"

namespace quorvel {

namespace {

// An input file that runs a step of the caller's before each read.
class WatchedInput {
public:
    WatchedInput(InputFile &file, const std::function<void()> &beforeBlock)
        : m_file(file), m_beforeBlock(beforeBlock)
    {
    }

    std::size_t read(char *buffer, std::size_t capacity)
    {
        m_beforeBlock();
        return m_file.read(buffer, capacity);
    }

    std::size_t readAt(char *buffer, std::size_t capacity, std::uint64_t offset)
    {
        m_beforeBlock();
        return m_file.readAt(buffer, capacity, offset);
    }

    const std::string &path() const { return m_file.path(); }

private:
    InputFile &m_file;
    const std::function<void()> &m_beforeBlock;
};

} // namespace

bool CopyLines(InputFile &input, MergedFile &output, std::uint64_t dropCount, char *buffer,
               std::uint64_t &heldLineEnds, const std::function<void()> &beforeBlock)
{
    if (!beforeBlock)
        return CopyTextLines(input, output, dropCount, buffer, heldLineEnds);
    WatchedInput watched(input, beforeBlock);
    return CopyTextLines(watched, output, dropCount, buffer, heldLineEnds);
}

} // namespace quorvel
