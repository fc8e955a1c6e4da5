/*
 * Measures the contrast of two colours and uses that measure to recolour a picture's outline. Each
 * outline pixel moves in steps towards black or white, whichever suits the background's mean
 * luminance, until it reaches the wanted ratio against every background colour.
 */
#include "help/contrast.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

double RelativeLuminance(const QColor &colour)
{
    // Undoes the sRGB transfer curve, because luminance is a weighted sum of linear light, not of
    // stored channel values.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
           + 0.0722 * linear(colour.blueF());
}

bool OnOutline(const QImage &image, int x, int y)
{
    for (const auto &[dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (!image.valid(nx, ny) || qAlpha(image.pixel(nx, ny)) == 0)
            return true;
    }
    return false;
}

} // namespace

double ContrastRatio(const QColor &first, const QColor &second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    // The larger luminance goes on top, so the order of arguments does not matter. White on black
    // gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QImage WithVisibleOutline(const QImage &picture, const QList<QColor> &background, double minimum)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    if (background.isEmpty())
        return image;
    double luminance = 0;
    for (const QColor &colour : background)
        luminance += RelativeLuminance(colour);
    // Near 0.18 both targets contrast about equally: white gives 1.05 / 0.23, black 0.23 / 0.05,
    // each about 4.6.
    const QColor target = luminance / background.size() < 0.18 ? Qt::white : Qt::black;
    const auto standsOut = [&](const QColor &colour) {
        return std::all_of(background.cbegin(), background.cend(), [&](const QColor &behind) {
            return ContrastRatio(colour, behind) >= minimum;
        });
    };
    const QImage original = image;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = original.pixel(x, y);
            // Any alpha above zero counts, so half-transparent edge pixels are recoloured too.
            if (qAlpha(pixel) == 0 || !OnOutline(original, x, y))
                continue;
            QColor colour = QColor::fromRgb(pixel);
            // Steps of a twentieth towards the target reach it at the latest.
            for (int step = 1; step <= 20 && !standsOut(colour); ++step) {
                // Each step starts from the original colour, so steps do not compound: at step 5 a
                // channel of 0.2 heading for white becomes 0.4. If even the target misses the
                // minimum, the pixel ends as the target.
                const double t = step / 20.0;
                const QColor from = QColor::fromRgb(pixel);
                colour = QColor::fromRgbF(from.redF() + (target.redF() - from.redF()) * t,
                                          from.greenF() + (target.greenF() - from.greenF()) * t,
                                          from.blueF() + (target.blueF() - from.blueF()) * t);
            }
            // fromRgb drops the alpha, so the pixel's own is put back; the contrast was measured
            // as if it were opaque.
            colour.setAlpha(qAlpha(pixel));
            image.setPixelColor(x, y, colour);
        }
    }
    return image;
}

} // namespace quorvel
