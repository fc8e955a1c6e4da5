/*
 * Builds a font from the family the font database offers, with a style hint that steers font
 * matching to a sans-serif face if the name finds none.
 */
#include "help/dialog_font.h"

#include <QFontDatabase>

namespace quorvel::help {

QFont DialogFont(qreal pointSize)
{
    const QString classic = QStringLiteral("MS Sans Serif");
    QFont font(QFontDatabase::hasFamily(classic) ? classic : QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace quorvel::help
