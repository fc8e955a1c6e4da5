/*
 * Goes through a name one code point at a time, copies those that show and spells out in
 * hexadecimal those that act on the text around them.
 */
#include "controls/visible_name.h"

#include <QList>

namespace quorvel {

namespace {

bool ActsInsteadOfShowing(char32_t character)
{
    if (character < 0x20 || (character >= 0x7f && character <= 0x9f))
        return true;
    switch (character) {
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
    case 0x200e: // left-to-right mark
    case 0x200f: // right-to-left mark
    case 0x061c: // Arabic letter mark
        return true;
    default:
        // Embeddings, overrides and isolates of text direction.
        return (character >= 0x202a && character <= 0x202e)
               || (character >= 0x2066 && character <= 0x2069);
    }
}

} // namespace

QString VisibleName(const QString &name)
{
    QString shown;
    shown.reserve(name.size());
    // Taken as UCS-4, so a character above U+FFFF is one value and is copied whole, not as two
    // surrogates.
    for (const uint code : name.toUcs4()) {
        const auto character = static_cast<char32_t>(code);
        if (!ActsInsteadOfShowing(character)) {
            shown += QString::fromUcs4(&character, 1);
        } else {
            const QString hex = QString::number(uint(character), 16).toUpper();
            shown += character < 0x100 ? "\\x" + hex.rightJustified(2, '0')
                                       : "\\u{" + hex.rightJustified(4, '0') + '}';
        }
    }
    return shown;
}

} // namespace quorvel
