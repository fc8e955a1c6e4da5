// In-memory fuzz target over the line copy: the code the merge runs for
// every file (read, mark, decoding, header lines, line ends), fed from
// memory in reads whose sizes the input chooses, so block edges land
// everywhere, and compared with the whole-file reference merge. No file
// system: millions of runs fit in minutes.
//
// The input:
//   byte 0  header count H (0 to 3, bits 0-1), dropped from every file;
//           bit 2: lines end with LF instead of CR LF; bit 3: a name line
//           goes before each file's kept text
//   byte 1  the longest read, 1 to 256 bytes
//   byte 2  where the read sizes start in their cycle
//   rest    up to four files, separated by 0xFF. A file's first byte picks
//           its encoding: unmarked, UTF-8 with its mark, UTF-16 LE or BE,
//           UTF-32 LE or BE. Each further byte is a piece of text: its low
//           four bits pick the piece, its high four bits a repeat count
//           (see AppendPiece), so long clean runs and invalid units are
//           a byte away.
//
// A file whose text is not valid in its encoding must stop the copy with
// "Cannot read <path>: not valid UTF-16 text" (or UTF-32); otherwise the
// output must equal the reference's bytes, with every instruction set the
// processor runs (the line-end scan and the decoding both use it); the sets
// it cannot run are named as skipped when the target starts. Anything else
// aborts.
#include "merge/text/instruction_sets.h"
#include "merge/text/line_copier.h"
#include "support/reference_merge.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using quorvel::MergeFailure;

enum class FileEncoding { Unmarked, Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

// Code units of the file's encoding, or UTF-8 bytes for the first two.
class FileWriter {
public:
    explicit FileWriter(FileEncoding encoding) : m_encoding(encoding)
    {
        if (encoding == FileEncoding::Utf8)
            bytes += "\xEF\xBB\xBF";
        else if (encoding != FileEncoding::Unmarked)
            unit(0xFEFF);
    }

    bool unicode() const { return m_encoding >= FileEncoding::Utf16Le; }
    bool utf16() const { return m_encoding == FileEncoding::Utf16Le || m_encoding == FileEncoding::Utf16Be; }

    // One character; in UTF-16 one beyond U+FFFF is a surrogate pair.
    void character(std::uint32_t c)
    {
        if (!unicode()) {
            utf8(c);
        } else if (utf16() && c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }

    void text(std::string_view ascii)
    {
        if (!unicode()) {
            bytes += ascii;
            return;
        }
        for (const char c : ascii)
            unit(static_cast<unsigned char>(c));
    }

    // One code unit of any value, valid or not.
    void unit(std::uint32_t value)
    {
        const bool big = m_encoding == FileEncoding::Utf16Be || m_encoding == FileEncoding::Utf32Be;
        const int size = utf16() ? 2 : 4;
        char unitBytes[4];
        for (int i = 0; i < size; ++i)
            unitBytes[i] = static_cast<char>(value >> (8 * (big ? size - 1 - i : i)) & 0xFF);
        bytes.append(unitBytes, static_cast<std::size_t>(size));
    }

    std::string bytes;

private:
    void utf8(std::uint32_t c)
    {
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | c >> 6);
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | c >> 12);
            bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | c >> 18);
            bytes += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    FileEncoding m_encoding;
};

void AppendPiece(FileWriter &file, std::uint8_t code)
{
    const unsigned repeat = code >> 4;
    switch (code & 0x0F) {
    case 0: file.text("a"); break;
    case 1: file.text(" "); break;
    case 2: file.text("\r"); break;
    case 3: file.text("\n"); break;
    case 4: file.text("\r\n"); break;
    case 5: file.character(0xE9); break;
    case 6: file.character(0x20AC); break;
    case 7: file.character(0x1F600); break;
    case 8: file.character(0xFEFF); break;
    case 9: file.character(0); break;
    case 10: // a long run without a line end
        file.text(std::string(8 * repeat + 1, 'x'));
        break;
    case 11: // clean CR LF lines of 64 bytes
        for (unsigned i = 0; i <= repeat % 4; ++i)
            file.text("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n");
        break;
    case 12:
        for (unsigned i = 0; i <= repeat % 4; ++i)
            file.text("yy\n");
        break;
    case 13: // what is invalid in UTF-16 or UTF-32 (in other text, some byte)
        if (!file.unicode())
            file.bytes += static_cast<char>(0x80 + repeat);
        else if (repeat % 4 == 0)
            file.unit(0xD800 + repeat);
        else if (repeat % 4 == 1)
            file.unit(0xDC00 + repeat);
        else if (repeat % 4 == 2 && !file.utf16())
            file.unit(0x110000 + repeat);
        else
            file.bytes += 'z'; // a unit cut short
        break;
    case 14: file.character(0x80 + repeat); break;
    case 15:
        for (unsigned i = 0; i <= repeat % 4; ++i)
            file.text("\r");
        break;
    }
}

// The file's bytes, handed out in reads of a size that cycles.
class MemorySource {
public:
    MemorySource(const std::string &bytes, std::string path, unsigned longestRead, unsigned start)
        : m_bytes(bytes), m_path(std::move(path)), m_longestRead(longestRead), m_cycle(start)
    {
    }

    std::size_t read(char *buffer, std::size_t capacity)
    {
        const std::size_t size = 1 + (m_cycle++ * 37u) % m_longestRead;
        const std::size_t count = std::min({size, capacity, m_bytes.size() - m_at});
        m_bytes.copy(buffer, count, m_at);
        m_at += count;
        return count;
    }

    std::size_t readAt(char *buffer, std::size_t capacity, std::uint64_t offset)
    {
        const std::size_t size = 1 + (m_cycle++ * 37u) % m_longestRead;
        const auto from = std::min<std::size_t>(offset, m_bytes.size());
        const std::size_t count = std::min({size, capacity, m_bytes.size() - from});
        m_bytes.copy(buffer, count, from);
        return count;
    }

    const std::string &path() const { return m_path; }

private:
    const std::string &m_bytes;
    std::string m_path;
    unsigned m_longestRead;
    unsigned m_cycle;
    std::size_t m_at = 0;
};

class StringOutput {
public:
    void write(const char *data, std::size_t size) { bytes.append(data, size); }
    std::uint64_t size() const { return bytes.size(); }

    std::string bytes;
};

[[noreturn]] void Fail(const std::string &what)
{
    std::fprintf(stderr, "line_copy_fuzz: %s\n", what.c_str());
    std::abort();
}

std::vector<std::string> Files(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> files;
    std::size_t at = 3;
    while (at < size && files.size() < 4) {
        FileWriter file(static_cast<FileEncoding>(data[at++] % 6));
        for (; at < size && data[at] != 0xFF; ++at)
            AppendPiece(file, data[at]);
        ++at; // the separator
        files.push_back(std::move(file.bytes));
    }
    return files;
}

// Built up in steps: g++ 12 warns falsely (-Wrestrict) on "f" + to_string(i).
std::string PathOf(std::size_t i)
{
    std::string path = "f";
    path += std::to_string(i);
    return path;
}

char *Buffer()
{
    static std::vector<char> buffer(quorvel::kBlockSize);
    return buffer.data();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    for (const quorvel::NamedInstructionSet &named : quorvel::kInstructionSets)
        if (!quorvel::CanRun(named.set))
            std::fprintf(stderr, "line_copy_fuzz: %s skipped: this processor cannot run it\n",
                         named.name);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    const int header = data[0] % 4;
    const quorvel::test::ReferenceForm form{.lf = (data[0] & 4) != 0,
                                            .fileNames = (data[0] & 8) != 0};
    const unsigned longestRead = 1u + data[1];
    const std::vector<std::string> files = Files(data, size);

    // What the reference says: the output, or the first file that fails.
    std::vector<quorvel::test::ReferenceFile> valid;
    std::optional<std::string> expectedFailure;
    for (std::size_t i = 0; i < files.size() && !expectedFailure; ++i) {
        if (quorvel::test::ReferenceText(files[i]))
            valid.push_back({files[i], true, PathOf(i)});
        else
            expectedFailure = "Cannot read " + PathOf(i) + ": not valid "
                              + quorvel::test::ReferenceEncodingName(files[i]) + " text";
    }

    for (const quorvel::NamedInstructionSet &named : quorvel::kInstructionSets) {
        if (!quorvel::CanRun(named.set))
            continue;
        StringOutput output;
        std::optional<std::string> failure;
        for (std::size_t i = 0; i < files.size() && !failure; ++i) {
            MemorySource source(files[i], PathOf(i), longestRead, data[2]);
            quorvel::TextForm textForm{
                .lineEnd = form.lf ? quorvel::LineEnd::Lf : quorvel::LineEnd::CrLf,
                .fileName = std::nullopt};
            if (form.fileNames)
                textForm.fileName = source.path();
            try {
                std::uint64_t noHeldLines = 0;
                quorvel::CopyTextLines(source, output, static_cast<std::uint64_t>(header), Buffer(),
                                       noHeldLines, textForm, named.set);
            } catch (const MergeFailure &caught) {
                failure = caught.what();
            }
        }

        const std::string with = std::string(" with ") + named.name;
        if (failure != expectedFailure)
            Fail("failure \"" + failure.value_or("none") + "\", expected \""
                 + expectedFailure.value_or("none") + "\"" + with);
        if (!expectedFailure
            && output.bytes != quorvel::test::ReferenceMerge(valid, 3, header, 0, form))
            Fail("the copied bytes differ from the reference (header " + std::to_string(header)
                 + (form.lf ? ", LF" : ", CR LF") + (form.fileNames ? ", names" : "")
                 + ", reads of up to " + std::to_string(longestRead) + " bytes)" + with);
    }
    return 0;
}
