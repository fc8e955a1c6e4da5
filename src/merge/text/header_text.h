#pragma once

// The header lines of one file as the header check compares them.

#include "merge/text/line_copier.h"
#include "merge/text/mark_reading.h"
#include "merge/text/text_decoder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace quorvel {

// The memory a HeaderText reads with, kept from file to file.
struct HeaderBuffers {
    explicit HeaderBuffers(std::size_t size)
        : blockSize(size), block(std::make_unique_for_overwrite<char[]>(size))
    {
    }

    const std::size_t blockSize;
    std::unique_ptr<char[]> block;
    ScratchBuffer decoded; // UTF-8 of a block of UTF-16 or UTF-32
    ScratchBuffer piece;   // the header's part of a block
};

// The first `lineCount` (at least 1) lines of a file's text, given piece by piece: text
// whose byte-order mark says UTF-16 or UTF-32 decoded to UTF-8, the mark
// left out, and each line end (CR LF, CR, LF, or none after a last line)
// given as one LF. Two files whose pieces join to the same bytes have the
// same header, whatever their line ends and whichever of UTF-8, UTF-16 and
// UTF-32 a mark names; text without a mark is compared as its bytes. Memory stays at the
// buffers given, however long the header or its lines.
//
// Source: read(buffer, capacity) and readAt(buffer, capacity, offset), both
// 0 at the end; path().
template <class Source>
class HeaderText {
public:
    HeaderText(Source &input, std::uint64_t lineCount, HeaderBuffers &buffers)
        : m_input(input), m_linesLeft(lineCount), m_buffers(buffers)
    {
    }

    // The next piece of the header, valid until the next call; empty once
    // the header has been given whole. The first piece is empty only for a
    // file that holds no line. Throws MergeFailure when the file cannot be
    // read or its marked text is not valid in its encoding.
    std::string_view next()
    {
        while (m_linesLeft > 0) {
            const std::optional<std::string_view> text = readText();
            if (!text) {
                m_linesLeft = 0;
                return m_lineOpen ? std::string_view("\n") : std::string_view();
            }
            if (const std::string_view piece = headerPart(*text); !piece.empty())
                return piece;
        }
        return {};
    }

private:
    // The next block of text, decoded; nothing at the end of the file.
    std::optional<std::string_view> readText()
    {
        char *const block = m_buffers.block.get();
        const char *begin = block;
        std::size_t count = 0;
        if (!m_markRead) {
            m_mark = ReadByteOrderMark(m_input, block, count, m_buffers.blockSize);
            m_markRead = true;
            begin += m_mark.size;
            if (m_mark.encoding != TextEncoding::Unmarked && m_mark.encoding != TextEncoding::Utf8)
                m_transcoder.emplace(m_mark.encoding);
        } else {
            count = m_input.read(block, m_buffers.blockSize);
        }
        if (count == 0) {
            if (m_transcoder && !m_transcoder->endsWhole())
                throw NotValidText(m_input.path(), m_mark.encoding);
            return std::nullopt;
        }
        const char *end = block + count;
        if (!m_transcoder)
            return std::string_view(begin, static_cast<std::size_t>(end - begin));
        char *text = m_buffers.decoded.atLeast(
            Utf8Transcoder::Capacity(static_cast<std::size_t>(end - begin)));
        const char *textEnd = m_transcoder->decode(begin, end, text);
        if (textEnd == nullptr)
            throw NotValidText(m_input.path(), m_mark.encoding);
        return std::string_view(text, static_cast<std::size_t>(textEnd - text));
    }

    // What of `text` belongs to the header, each line end made one LF.
    std::string_view headerPart(std::string_view text)
    {
        char *const piece = m_buffers.piece.atLeast(text.size());
        char *out = piece;
        for (auto p = text.begin(); p != text.end() && m_linesLeft > 0; ++p) {
            const char c = *p;
            // The LF of a CR LF pair, also when the pair was split between blocks.
            if (std::exchange(m_afterCr, false) && c == '\n')
                continue;
            if (c == '\r' || c == '\n') {
                *out++ = '\n';
                --m_linesLeft;
                m_afterCr = c == '\r';
                m_lineOpen = false;
            } else {
                *out++ = c;
                m_lineOpen = true;
            }
        }
        return {piece, static_cast<std::size_t>(out - piece)};
    }

    Source &m_input;
    std::uint64_t m_linesLeft;
    HeaderBuffers &m_buffers;
    std::optional<Utf8Transcoder> m_transcoder;
    ByteOrderMark m_mark;
    bool m_markRead = false;
    bool m_afterCr = false;  // the last byte given was a CR
    bool m_lineOpen = false; // the last line given has no line end yet
};

} // namespace quorvel
