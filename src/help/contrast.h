#pragma once

class QColor;
class QImage;

namespace quorvel {

// The contrast ratio of two colours as the accessibility guidelines define
// it: from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor &first, const QColor &second);

// The picture with every pixel on its outline (opaque, beside a transparent
// pixel or the picture's edge) moved towards black or white until it stands
// out from background by at least minimum. Pixels inside keep their colours,
// and so does an outline that stands out already.
QImage WithVisibleOutline(const QImage &picture, const QColor &background, double minimum);

} // namespace quorvel
