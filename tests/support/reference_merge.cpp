/*
 * Computes what a merge should give, in plain steps on whole strings, for tests to compare with.
 * Each selected file is decoded to UTF-8 by its byte-order mark, split into lines, and written out
 * with the header, spacing, name-line and line-end rules applied. The merge carries two facts from
 * file to file: whether text was already written, which decides about the mark, and whether the
 * first file's header is still spared. SetMode turns the same mode number into the settings.
 */
#include "support/reference_merge.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace quorvel::test {

namespace {

constexpr std::string_view kMark = "\xEF\xBB\xBF";

struct Marked {
    int unitSize = 0; // 0: no UTF-16 or UTF-32 mark
    bool bigEndian = false;
};

// The four-byte marks are tested first because FF FE also begins the UTF-32 LE mark. The sv
// literals keep the zero bytes, which a plain C string would cut off.
Marked MarkOf(std::string_view bytes)
{
    using namespace std::string_view_literals;
    if (bytes.starts_with("\xFF\xFE\0\0"sv))
        return {4, false};
    if (bytes.starts_with("\0\0\xFE\xFF"sv))
        return {4, true};
    if (bytes.starts_with("\xFF\xFE"sv))
        return {2, false};
    if (bytes.starts_with("\xFE\xFF"sv))
        return {2, true};
    return {};
}

void AppendUtf8(std::string &out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    const int continuations = c < 0x800 ? 1 : (c < 0x10000 ? 2 : 3);
    // The shift leaves as many leading ones as the sequence has bytes: C0, E0 or F0. For U+00E9
    // there is one continuation, so the lead is C0 | 3 = C3, and the second byte is 80 | 29 = A9.
    const std::uint32_t lead = (0xFF00u >> (continuations + 1)) & 0xFFu;
    out += static_cast<char>(lead | c >> (6 * continuations));
    for (int k = continuations - 1; k >= 0; --k)
        out += static_cast<char>(0x80u | (c >> (6 * k) & 0x3Fu));
}

// The lines are views into the bytes given to Split, so that text must outlive this.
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
        // CR LF is one line end; a lone CR or LF is one too.
        i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    // Text after the last line end is a line of its own, but a final line end opens no empty one:
    // "b1\nb2" and "b1\nb2\n" both give two lines.
    if (start < bytes.size())
        file.lines.push_back(bytes.substr(start));
    return file;
}

} // namespace

namespace {

// The text after a UTF-16 or UTF-32 mark of `markSize` bytes, decoded to
// UTF-8 with the UTF-8 mark in front; std::nullopt when it is not valid.
std::optional<std::string> Decode(const std::string &bytes, Marked marked, std::size_t markSize)
{
    const auto unitSize = static_cast<std::size_t>(marked.unitSize);
    const std::size_t size = bytes.size() - markSize;
    // A cut-off unit at the end makes the text invalid.
    if (size % unitSize != 0)
        return std::nullopt;
    std::vector<std::uint32_t> units;
    units.reserve(size / unitSize);
    for (std::size_t at = markSize; at < bytes.size(); at += unitSize) {
        std::uint32_t unit = 0;
        for (std::size_t i = 0; i < unitSize; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[at + i]);
            const std::size_t shift = 8 * (marked.bigEndian ? unitSize - 1 - i : i);
            unit |= std::uint32_t{byte} << shift;
        }
        units.push_back(unit);
    }
    std::string text(kMark);
    text.reserve(2 * size);
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::uint32_t c = units[i];
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        if (unitSize == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size()
            && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair and steps over its second half: D83D DE00 gives 10000 + 3D *
            // 400 + 200 = 1F600 in hex.
            c = 0x10000 + (c - 0xD800) * 0x400 + (units[++i] - 0xDC00);
        } else if (surrogate || c > 0x10FFFF) {
            // Reached by a surrogate without its partner, by any surrogate in UTF-32, and by
            // values past the last code point.
            return std::nullopt;
        }
        AppendUtf8(text, c);
    }
    return text;
}

} // namespace

std::optional<std::string> ReferenceDecode(const std::string &units, int unitSize, bool bigEndian)
{
    // The units carry no mark, hence size 0; the UTF-8 mark that Decode puts in front is taken off
    // again.
    std::optional<std::string> text = Decode(units, {unitSize, bigEndian}, 0);
    if (text)
        text->erase(0, kMark.size());
    return text;
}

namespace {

// FF FE 00 00 that does not open valid UTF-32 is the UTF-16 LE mark, then U+0000.
bool Utf16AfterAll(const std::string &bytes, Marked marked)
{
    return marked.unitSize == 4 && !marked.bigEndian && !Decode(bytes, marked, 4);
}

} // namespace

std::optional<std::string> ReferenceText(const std::string &bytes)
{
    const Marked marked = MarkOf(bytes);
    if (marked.unitSize == 0)
        return bytes;
    // FF FE 00 00 41 00 leaves two bytes after a four-byte mark, which is no whole UTF-32 unit, so
    // it reads as UTF-16: U+0000, then "A".
    if (Utf16AfterAll(bytes, marked))
        return Decode(bytes, {2, false}, 2);
    return Decode(bytes, marked, static_cast<std::size_t>(marked.unitSize));
}

std::string ReferenceEncodingName(const std::string &bytes)
{
    const Marked marked = MarkOf(bytes);
    if (marked.unitSize == 0)
        return "";
    return marked.unitSize == 2 || Utf16AfterAll(bytes, marked) ? "UTF-16" : "UTF-32";
}

std::string ReferenceMerge(const std::vector<ReferenceFile> &files, int mode, int header,
                           int spacing, ReferenceForm form)
{
    const std::string_view lineEnd = form.lf ? "\n" : "\r\n";
    std::string out;
    bool textWritten = false; // spacing alone does not count
    bool firstExempt = mode >= 5;
    for (const ReferenceFile &input : files) {
        if (!input.selected)
            continue;
        const std::optional<std::string> text = ReferenceText(input.bytes);
        if (!text)
            throw std::invalid_argument("the reference merge needs valid text");
        const SplitFile file = Split(*text);
        const bool stripping = mode >= 3 && !firstExempt;
        const std::size_t drop = stripping ? static_cast<std::size_t>(header) : 0;
        // True when the file will write something: a line beyond the dropped ones, or its name
        // line.
        if (file.lines.size() > drop || form.fileNames) {
            // Inserted at the front rather than appended, because spacing of earlier files may
            // already stand in the output.
            if (file.mark && !textWritten)
                out.insert(0, kMark);
            textWritten = true;
        }
        if (form.fileNames) {
            out += "==> ";
            for (const char c : input.name)
                out += c == '\r' || c == '\n' ? '?' : c;
            out += " <==";
            out += lineEnd;
        }
        for (std::size_t line = drop; line < file.lines.size(); ++line) {
            out += file.lines[line];
            out += lineEnd;
        }
        // A file without lines leaves the exemption to the next one.
        if (!file.lines.empty())
            firstExempt = false;
        // Spacing follows every selected file, even one that wrote no line.
        if (mode % 2 == 0)
            for (int i = 0; i < spacing; ++i)
                out += lineEnd;
    }
    return out;
}

void SetMode(MergeSettings &settings, int mode, const std::string &header,
             const std::string &spacing)
{
    // Integer division pairs the modes: 1 and 2 give 0, 3 and 4 give 1, 5 and 6 give 2.
    const int h = (mode - 1) / 2;
    settings.HeaderMode = h == 0 ? HeaderMode::Keep
                                 : (h == 1 ? HeaderMode::StripAll : HeaderMode::StripAfterFirst);
    settings.SpacingMode = mode % 2 == 0 ? SpacingMode::Insert : SpacingMode::None;
    settings.HeaderCountText = header;
    settings.SpacingCountText = spacing;
}

} // namespace quorvel::test
