/*
 * Converts between twips and pixels by a scale taken from a font's line height. The free functions
 * work the scale out from the application's font on each call, so they follow a change of font
 * without being told.
 */
#include "controls/twips.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>

namespace quorvel {

TwipScale TwipScale::forFont(const QFont &font)
{
    return TwipScale(QFontMetricsF(font).height() / kLineTwips);
}

int TwipScale::pixels(int twips) const
{
    return static_cast<int>(std::lround(twips * m_pixelsPerTwip));
}

QRect TwipScale::rect(int left, int top, int width, int height) const
{
    const int x = pixels(left);
    const int y = pixels(top);
    // The width is the distance between two rounded edges. At 1/15, left 20 and width 20 give the
    // edges 1 and 3, so a width of 2, though 20 twips alone round to 1; a neighbour at 40 starts
    // at 3, without a gap.
    return {x, y, pixels(left + width) - x, pixels(top + height) - y};
}

TwipScale ApplicationTwips()
{
    return TwipScale::forFont(QGuiApplication::font());
}

int TwipsToPixels(int twips)
{
    return ApplicationTwips().pixels(twips);
}

double PixelsToTwips(int pixels)
{
    return ApplicationTwips().twips(pixels);
}

QPoint TwipsPoint(int left, int top)
{
    return ApplicationTwips().point(left, top);
}

QRect TwipsRect(int left, int top, int width, int height)
{
    return ApplicationTwips().rect(left, top, width, height);
}

} // namespace quorvel
