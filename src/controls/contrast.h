#pragma once

class QColor;

namespace quorvel {

// The contrast ratio of two colours as the accessibility guidelines (WCAG)
// define it: from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor &first, const QColor &second);

} // namespace quorvel
