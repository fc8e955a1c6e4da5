#include "merge/inputs/header_check.h"

#include "merge/inputs/checked_reader.h"
#include "merge/text/header_difference.h"
#include "merge/text/header_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quorvel {

namespace {

// Reads of a few pages: most headers are one short line.
constexpr std::size_t kHeaderBlockSize = 16 * 1024;

// The first file's header: kept when it is no longer than a block, as most
// are, else read again beside each file it is compared with.
class FirstHeader {
public:
    // Takes the file and its header, of which `start` is the first piece.
    FirstHeader(CheckedReader &&reader, HeaderText<CheckedReader> &header, std::string_view start)
    {
        std::string kept(start);
        for (std::string_view piece = header.next(); !piece.empty(); piece = header.next()) {
            if (kept.size() + piece.size() > kHeaderBlockSize) {
                m_reader.emplace(std::move(reader));
                return;
            }
            kept += piece;
        }
        m_kept = std::move(kept);
    }

    // Where `header`, of which `start` is the first piece, first differs
    // from this one; nothing when it is the same.
    std::optional<HeaderDifference> difference(HeaderText<CheckedReader> &header,
                                               std::string_view start,
                                               std::uint64_t headerCount, HeaderBuffers &buffers)
    {
        const HeaderPieces other = [&header] { return header.next(); };
        if (!m_reader) {
            std::string_view kept = m_kept;
            return FirstHeaderDifference([&kept] { return std::exchange(kept, {}); }, other,
                                         start);
        }
        m_reader->rewind();
        HeaderText<CheckedReader> again(*m_reader, headerCount, buffers);
        return FirstHeaderDifference([&again] { return again.next(); }, other, start);
    }

private:
    std::string m_kept;
    std::optional<CheckedReader> m_reader; // open until the check ends
};

} // namespace

DifferingHeaders CheckHeaders(const MergeSettings &settings, std::uint64_t keptHeaderLines,
                              const CheckedInputs &inputs, const std::function<void()> &beforeFile)
{
    DifferingHeaders differing;
    if (settings.HeaderCheck == HeaderCheck::Off || keptHeaderLines == 0)
        return differing;

    HeaderBuffers buffers(kHeaderBlockSize);
    HeaderBuffers firstBuffers(kHeaderBlockSize);
    std::optional<FirstHeader> first;
    InputOpener opener(inputs);
    for (const CheckedInput &checked : inputs.files) {
        beforeFile();
        CheckedReader reader(checked, inputs.directoryPrefix, opener);
        HeaderText<CheckedReader> header(reader, keptHeaderLines, buffers);
        const std::string_view start = header.next();
        if (start.empty())
            continue; // holds no line
        if (!first)
            first.emplace(std::move(reader), header, start);
        else if (std::optional<HeaderDifference> difference =
                     first->difference(header, start, keptHeaderLines, firstBuffers)) {
            differing.names.push_back(*checked.name);
            differing.differences.push_back(std::move(*difference));
        }
    }
    if (settings.HeaderCheck == HeaderCheck::Refuse && !differing.names.empty())
        throw HeadersDiffer{std::move(differing)};
    return differing;
}

} // namespace quorvel
