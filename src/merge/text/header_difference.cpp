#include "merge/text/header_difference.h"

#include <algorithm>
#include <cstddef>

namespace quorvel {

namespace {

// The bytes a UTF-8 sequence led by `lead` takes; 1 for any other byte.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2)
        return 2;
    return 1;
}

// A sequence begun in the last three bytes of `text` that the cut left
// short goes; other bytes, valid or not, stay as they are.
void DropCutSequence(std::string &text)
{
    const std::size_t size = text.size();
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, size); ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: its lead is further back
        if (SequenceLength(byte) > back)
            text.erase(size - back);
        return;
    }
}

// The rest of a line from `piece` on, more pieces read from `pieces` until
// the line ends or is cut.
void AppendRestOfLine(ShownLine &line, std::string_view piece, const HeaderPieces &pieces)
{
    for (;;) {
        if (piece.empty())
            piece = pieces();
        if (piece.empty())
            return; // the header ended
        const std::size_t end = piece.find('\n');
        AppendShown(line, piece.substr(0, end));
        if (end != std::string_view::npos || line.cut)
            return;
        piece = {};
    }
}

} // namespace

void AppendShown(ShownLine &line, std::string_view bytes)
{
    if (line.cut || bytes.empty())
        return;
    const std::size_t room = ShownLine::kShownLineBytes - line.text.size();
    if (bytes.size() <= room) {
        line.text.append(bytes.data(), bytes.size());
        return;
    }
    line.text.append(bytes.data(), room);
    line.cut = true;
    DropCutSequence(line.text);
}

std::optional<HeaderDifference> FirstHeaderDifference(const HeaderPieces &first,
                                                      const HeaderPieces &other,
                                                      std::string_view otherStart)
{
    HeaderDifference difference;
    difference.line = 1;
    ShownLine same; // the current line, as far as both have it alike
    std::string_view a;
    std::string_view b = otherStart;
    for (;;) {
        if (a.empty())
            a = first();
        if (b.empty())
            b = other();
        if (a.empty() && b.empty())
            return std::nullopt;
        if (a.empty() || b.empty())
            break; // one header ended, at the start of a line
        const std::size_t size = std::min(a.size(), b.size());
        const std::size_t alike = static_cast<std::size_t>(
            std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(size), b.begin()).first
            - a.begin());
        const std::string_view common = a.substr(0, alike);
        if (const std::size_t lastEnd = common.rfind('\n'); lastEnd != std::string_view::npos) {
            difference.line += static_cast<std::uint64_t>(
                std::count(common.begin(), common.end(), '\n'));
            same = {};
            AppendShown(same, common.substr(lastEnd + 1));
        } else {
            AppendShown(same, common);
        }
        a.remove_prefix(alike);
        b.remove_prefix(alike);
        if (alike < size)
            break; // they differ here
    }
    difference.first = same;
    difference.other = same;
    AppendRestOfLine(difference.first, a, first);
    AppendRestOfLine(difference.other, b, other);
    return difference;
}

} // namespace quorvel
