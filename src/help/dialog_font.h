#pragma once

#include <QFont>

namespace quorvel::help {

// "MS Sans Serif" at the given size where that face is installed, otherwise
// the platform's sans-serif face at the same size; regular weight, upright.
QFont DialogFont(qreal pointSize);

} // namespace quorvel::help
