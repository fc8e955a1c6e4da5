#pragma once

#include <QPoint>
#include <QRect>

namespace quorvel {

// Window layouts are designed in twips (1/1440 inch). At 96 dots per inch
// 15 twips make one device-independent pixel; Qt scales pixels for
// high-density screens, so this one ratio holds everywhere.
inline constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips)
{
    // Round to the nearest pixel, halves away from zero.
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

constexpr QPoint TwipsPoint(int left, int top)
{
    return {TwipsToPixels(left), TwipsToPixels(top)};
}

// A control's place and size from its Left, Top, Width and Height in twips.
constexpr QRect TwipsRect(int left, int top, int width, int height)
{
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
            TwipsToPixels(height)};
}

} // namespace quorvel
