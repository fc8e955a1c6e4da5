#pragma once

// Text written the way Windows programs write "Unicode" files: a byte-order
// mark, then UTF-16 or UTF-32 code units in either byte order. Qt does the
// encoding, independently of the engine's own decoder.

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <cstdint>

namespace quorvel::test {

enum class Encoding { Unmarked, Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

inline const char *EncodingLabel(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Unmarked: return "unmarked";
    case Encoding::Utf8: return "UTF-8";
    case Encoding::Utf16Le: return "UTF-16 LE";
    case Encoding::Utf16Be: return "UTF-16 BE";
    case Encoding::Utf32Le: return "UTF-32 LE";
    case Encoding::Utf32Be: return "UTF-32 BE";
    }
    return "?";
}

// Bytes per code unit, and of the mark.
inline int UnitSize(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: return 2;
    case Encoding::Utf32Le:
    case Encoding::Utf32Be: return 4;
    default: return 1;
    }
}

inline int MarkSize(Encoding encoding)
{
    return encoding == Encoding::Unmarked ? 0 : (encoding == Encoding::Utf8 ? 3 : UnitSize(encoding));
}

// One code unit of `size` bytes in the encoding's byte order.
inline QByteArray Unit(std::uint32_t value, int size, bool littleEndian)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i) {
        const int shift = 8 * (littleEndian ? i : size - 1 - i);
        bytes += static_cast<char>(value >> shift & 0xFF);
    }
    return bytes;
}

// `utf8` without a mark, as text of `encoding`. (QString drops a leading
// U+FEFF when it reads UTF-8, so marks are written apart.)
inline QByteArray EncodeUnits(const QByteArray &utf8, Encoding encoding)
{
    const bool little = encoding == Encoding::Utf16Le || encoding == Encoding::Utf32Le;
    const QString text = QString::fromUtf8(utf8);
    QByteArray bytes;
    if (UnitSize(encoding) == 2) {
        for (const QChar unit : text)
            bytes += Unit(unit.unicode(), 2, little);
    } else if (UnitSize(encoding) == 4) {
        for (const char32_t c : text.toUcs4())
            bytes += Unit(c, 4, little);
    } else {
        bytes = utf8;
    }
    return bytes;
}

// The whole file: the mark of `encoding`, then `utf8` encoded.
inline QByteArray Encode(const QByteArray &utf8, Encoding encoding)
{
    if (encoding == Encoding::Unmarked)
        return utf8;
    if (encoding == Encoding::Utf8)
        return "\xEF\xBB\xBF" + utf8;
    const bool little = encoding == Encoding::Utf16Le || encoding == Encoding::Utf32Le;
    return Unit(0xFEFF, UnitSize(encoding), little) + EncodeUnits(utf8, encoding);
}

} // namespace quorvel::test

Q_DECLARE_METATYPE(quorvel::test::Encoding)
