#pragma once

// The copy of one file's lines, as a template over where the bytes come from
// and where they go: the merge reads an InputFile into a MergedFile, and the
// fuzz target runs the same code from memory into memory.

#include "merge/text/file_name_line.h"
#include "merge/text/text_form.h"
#include "merge/text/line_ends.h"
#include "merge/text/mark_reading.h"
#include "merge/base/merge_failure.h"
#include "merge/text/text_decoder.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace quorvel {

inline constexpr char kUtf8ByteOrderMark[] = {'\xEF', '\xBB', '\xBF'};

// Grows to the largest size asked of it and keeps that; memory stays
// bounded by the block size.
class ScratchBuffer {
public:
    char *atLeast(std::size_t size)
    {
        if (size > m_capacity) {
            m_bytes = std::make_unique_for_overwrite<char[]>(size);
            m_capacity = size;
        }
        return m_bytes.get();
    }

private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_capacity = 0;
};

// The copy of one file's text, fed block by block: first the header lines
// are read and dropped one by one, then everything after them goes out in
// runs, each line end that is not the chosen one rewritten: with CR LF each
// CR or LF not in a pair, with LF each CR. The choice is made once per
// block, so neither loop tests for it per byte.
//
// Output: write(data, size), size() (bytes written so far).
//
// `heldLineEnds` counts empty lines owed to the output before its first text
// line (spacing after files that gave none): they are written, and the count
// cleared, when this file's first kept text goes out, after its mark.
template <class Output>
class LineCopier {
public:
    LineCopier(Output &output, std::uint64_t dropCount, bool byteOrderMarkFirst,
               std::uint64_t &heldLineEnds, LineEnd lineEnd, InstructionSet instructions)
        : m_output(output),
          m_dropCount(dropCount),
          m_byteOrderMarkPending(byteOrderMarkFirst),
          m_heldLineEnds(heldLineEnds),
          m_lineEnd(lineEnd),
          m_instructions(instructions)
    {
    }

    void copyBlock(const char *p, const char *end)
    {
        if (p == end)
            return;
        if (m_crEndedBlock && *p == '\n')
            ++p;
        m_crEndedBlock = false;
        if (p == end)
            return;
        m_heldLine = true;
        if (droppingLines())
            p = dropHeaderLines(p, end);
        if (p < end)
            copyKeptLines(p, end);
    }

    // Ends a last line that has no line end; tells whether the text held a line.
    bool finish()
    {
        if (m_lineOpen && !droppingLines())
            writeLineEnd();
        return m_heldLine;
    }

private:
    bool droppingLines() const { return LineNumber <= m_dropCount; }

    void writeLineEnd()
    {
        const std::string_view text = LineEndText(m_lineEnd);
        m_output.write(text.data(), text.size());
    }

    // Returns where the first kept line starts, or `end`.
    const char *dropHeaderLines(const char *p, const char *end)
    {
        LineEndFinder finder(end);
        while (p < end && droppingLines()) {
            const char *lineEnd = finder.next(p);
            if (lineEnd == end) {
                m_lineOpen = true;
                return end;
            }
            p = lineEnd + 1;
            if (*lineEnd == '\r') {
                if (p == end)
                    m_crEndedBlock = true;
                else if (*p == '\n')
                    ++p;
            }
            m_lineOpen = false;
            ++LineNumber;
        }
        return p;
    }

    void copyKeptLines(const char *p, const char *end)
    {
        if (m_byteOrderMarkPending) {
            m_output.write(kUtf8ByteOrderMark, sizeof kUtf8ByteOrderMark);
            m_byteOrderMarkPending = false;
        }
        for (; m_heldLineEnds > 0; --m_heldLineEnds)
            writeLineEnd();
        if (m_lineEnd == LineEnd::CrLf)
            copyWithCrLf(p, end);
        else
            copyWithLf(p, end);
        // A CR in the last byte was written as a line end: a LF opening the
        // next block is its partner.
        m_crEndedBlock = end[-1] == '\r';
        m_lineOpen = end[-1] != '\r' && end[-1] != '\n';
    }

    // Text that is already CR LF goes out as it is. A block with a line end
    // that must change is rewritten whole in one pass and goes out in one
    // piece: writing its clean start apart made LF text about 5% slower,
    // more than rewriting that start costs.
    void copyWithCrLf(const char *p, const char *end)
    {
        const auto size = static_cast<std::size_t>(end - p);
        if (FindIrregularLineEnd(p, end, m_instructions) == end) {
            m_output.write(p, size);
            return;
        }
        char *converted = m_converted.atLeast(CrLfCopyCapacity(size));
        const char *convertedEnd = CopyWithCrLf(p, end, converted, m_instructions);
        m_output.write(converted, static_cast<std::size_t>(convertedEnd - converted));
    }

    // The same for LF: text without a CR goes out as it is.
    void copyWithLf(const char *p, const char *end)
    {
        const auto size = static_cast<std::size_t>(end - p);
        if (std::memchr(p, '\r', size) == nullptr) {
            m_output.write(p, size);
            return;
        }
        char *converted = m_converted.atLeast(LfCopyCapacity(size));
        const char *convertedEnd = CopyWithLf(p, end, converted, m_instructions);
        m_output.write(converted, static_cast<std::size_t>(convertedEnd - converted));
    }

    Output &m_output;
    const std::uint64_t m_dropCount;
    std::uint64_t LineNumber = 1; // the line being read, while lines are dropped
    bool m_heldLine = false;       // some byte of a line has been read
    bool m_lineOpen = false;       // the last line read has no line end yet
    bool m_crEndedBlock = false;   // a LF opening the next block is its pair
    bool m_byteOrderMarkPending;
    std::uint64_t &m_heldLineEnds;
    const LineEnd m_lineEnd;
    const InstructionSet m_instructions;
    ScratchBuffer m_converted;
};

// "Cannot read <path>: not valid UTF-16 text" (or UTF-32).
inline MergeFailure NotValidText(const std::string &path, TextEncoding encoding)
{
    return FileFailure(FailedStep::Read, path, FailureCause::InvalidText, EncodingName(encoding));
}

// Writes the name line of a file (see FileNameLine), after the UTF-8 mark
// when the file has one and the line is the output's first bytes, and after
// any empty lines held back.
template <class Output>
void WriteFileNameLine(Output &output, std::string_view name, const TextForm &form,
                       bool byteOrderMarkFirst, std::uint64_t &heldLineEnds)
{
    if (byteOrderMarkFirst)
        output.write(kUtf8ByteOrderMark, sizeof kUtf8ByteOrderMark);
    const std::string_view lineEnd = LineEndText(form.lineEnd);
    for (; heldLineEnds > 0; --heldLineEnds)
        output.write(lineEnd.data(), lineEnd.size());
    const std::string line = FileNameLine(name, form.lineEnd);
    output.write(line.data(), line.size());
}

// Copies the lines of `input` to the end of `output` as CopyLines does, its
// vector loops (line ends, decoding) in the instructions of `instructions`
// (one that CanRun accepts).
//
// Source: read(buffer, capacity) and readAt(buffer, capacity, offset) (0 at
// the end), path().
template <class Source, class Output>
bool CopyTextLines(Source &input, Output &output, std::uint64_t dropCount, char *buffer,
                   std::uint64_t &heldLineEnds, const TextForm &form = {},
                   InstructionSet instructions = FastestInstructionSet())
{
    std::size_t count = 0;
    const ByteOrderMark mark = ReadByteOrderMark(input, buffer, count);
    // Nothing written yet but held empty lines: this file may still give the
    // output its first bytes.
    bool byteOrderMarkFirst = mark.encoding != TextEncoding::Unmarked && output.size() == 0;
    if (form.fileName) {
        WriteFileNameLine(output, *form.fileName, form, byteOrderMarkFirst, heldLineEnds);
        byteOrderMarkFirst = false;
    }
    LineCopier<Output> copier(output, dropCount, byteOrderMarkFirst, heldLineEnds, form.lineEnd,
                              instructions);
    const char *begin = buffer + mark.size;

    if (mark.encoding == TextEncoding::Unmarked || mark.encoding == TextEncoding::Utf8) {
        while (count > 0) {
            copier.copyBlock(begin, buffer + count);
            count = input.read(buffer, kBlockSize);
            begin = buffer;
        }
        return copier.finish();
    }

    Utf8Transcoder transcoder(mark.encoding, instructions);
    ScratchBuffer decoded;
    while (count > 0) {
        const auto size = static_cast<std::size_t>(buffer + count - begin);
        char *text = decoded.atLeast(Utf8Transcoder::Capacity(size));
        const char *textEnd = transcoder.decode(begin, buffer + count, text);
        if (textEnd == nullptr)
            throw NotValidText(input.path(), mark.encoding);
        copier.copyBlock(text, textEnd);
        count = input.read(buffer, kBlockSize);
        begin = buffer;
    }
    if (!transcoder.endsWhole())
        throw NotValidText(input.path(), mark.encoding);
    return copier.finish();
}

} // namespace quorvel
