#include "support/reference_merge.h"

#include <string_view>

namespace quorvel::test {

namespace {

constexpr std::string_view kMark = "\xEF\xBB\xBF";

struct SplitFile {
    bool mark = false;
    std::vector<std::string_view> lines;
};

SplitFile Split(std::string_view bytes)
{
    SplitFile file;
    if (bytes.starts_with(kMark)) {
        file.mark = true;
        bytes.remove_prefix(kMark.size());
    }
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        file.lines.push_back(bytes.substr(start, i - start));
        i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < bytes.size())
        file.lines.push_back(bytes.substr(start));
    return file;
}

} // namespace

std::string ReferenceMerge(const std::vector<ReferenceFile> &files, int mode, int header,
                           int spacing)
{
    std::string out;
    bool firstExempt = mode >= 5;
    for (const ReferenceFile &input : files) {
        if (!input.selected)
            continue;
        const SplitFile file = Split(input.bytes);
        const bool stripping = mode >= 3 && !firstExempt;
        const std::size_t drop = stripping ? static_cast<std::size_t>(header) : 0;
        if (file.mark && out.empty() && file.lines.size() > drop)
            out += kMark;
        for (std::size_t line = drop; line < file.lines.size(); ++line) {
            out += file.lines[line];
            out += "\r\n";
        }
        if (!file.lines.empty())
            firstExempt = false;
        if (mode % 2 == 0)
            for (int i = 0; i < spacing; ++i)
                out += "\r\n";
    }
    return out;
}

void SetMode(MergeSettings &settings, int mode, const std::string &header,
             const std::string &spacing)
{
    const int h = (mode - 1) / 2;
    settings.HeaderMode = h == 0 ? HeaderMode::Keep
                                 : (h == 1 ? HeaderMode::StripAll : HeaderMode::StripAfterFirst);
    settings.SpacingMode = mode % 2 == 0 ? SpacingMode::Insert : SpacingMode::None;
    settings.HeaderCountText = header;
    settings.SpacingCountText = spacing;
}

} // namespace quorvel::test
