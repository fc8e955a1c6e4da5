#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QFont;

namespace quorvel {

// Window layouts are designed in twips (1/1440 inch). How many pixels a
// twip makes follows the person's font: one line of label or option text is
// 255 twips high, so a larger font scales the whole layout, and never fewer
// than one pixel per 15 twips (96 dots per inch). Qt scales the pixels
// again for high-density screens.
class TwipScale {
public:
    static constexpr int kLineTwips = 255;
    static constexpr double kSmallestPixelsPerTwip = 1.0 / 15;

    constexpr TwipScale() = default;
    constexpr explicit TwipScale(double pixelsPerTwip)
        : m_pixelsPerTwip(pixelsPerTwip < kSmallestPixelsPerTwip ? kSmallestPixelsPerTwip
                                                                : pixelsPerTwip)
    {
    }

    // The scale at which one line of `font` fills 255 twips.
    static TwipScale forFont(const QFont &font);

    constexpr double pixelsPerTwip() const { return m_pixelsPerTwip; }

    // Rounded to the nearest pixel, halves away from zero.
    int pixels(int twips) const;
    QPoint point(int left, int top) const { return {pixels(left), pixels(top)}; }
    QSize size(int width, int height) const { return {pixels(width), pixels(height)}; }
    // A control's place and size from its Left, Top, Width and Height. Each
    // edge is rounded, so controls that touch in twips touch in pixels.
    QRect rect(int left, int top, int width, int height) const;
    QRect rect(const QRect &twips) const
    {
        return rect(twips.x(), twips.y(), twips.width(), twips.height());
    }

    // Pixels back to twips, unrounded.
    constexpr double twips(int pixels) const { return pixels / m_pixelsPerTwip; }

    // This scale made larger by `factor`.
    TwipScale grownBy(double factor) const { return TwipScale(m_pixelsPerTwip * factor); }

    friend bool operator==(const TwipScale &, const TwipScale &) = default;

private:
    double m_pixelsPerTwip = kSmallestPixelsPerTwip;
};

// The scale of the application's font, the one every window uses.
TwipScale ApplicationTwips();

int TwipsToPixels(int twips);
double PixelsToTwips(int pixels);
QPoint TwipsPoint(int left, int top);
QRect TwipsRect(int left, int top, int width, int height);

} // namespace quorvel
