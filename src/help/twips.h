#pragma once

namespace quorvel::help {

// Places and sizes of the help windows are given in twips, 1/1440 inch.
// At 96 dots per inch 15 twips make one device-independent pixel; Qt scales
// pixels for high-DPI screens.
inline constexpr int TwipsPerPixel = 15;

constexpr int pixels(int twips)
{
    // Round half away from zero, so that a length and its negative convert alike.
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel
                      : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

constexpr int twips(int pixels) { return pixels * TwipsPerPixel; }

static_assert(pixels(6045) == 403 && pixels(50) == 3 && pixels(-50) == -3);

} // namespace quorvel::help
