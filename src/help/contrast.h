#pragma once

#include <QList>

class QColor;
class QImage;

namespace quorvel {

// The contrast ratio of two colours as the accessibility guidelines define
// it: from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor &first, const QColor &second);

// The picture with every pixel on its outline (opaque, beside a transparent
// pixel or the picture's edge) moved towards black or white until it stands
// out by at least minimum from each of the background's colours (a style
// may draw a gradient). Pixels inside keep their colours, and so does an
// outline that stands out already.
QImage WithVisibleOutline(const QImage &picture, const QList<QColor> &background, double minimum);

} // namespace quorvel
