#pragma once

class QFrame;

namespace quorvel {

// Draws the border of a scrolling list once more, above the list's own
// contents. At a fractional screen scale (1.25, 1.5, 1.75) the contents area
// is rounded out to whole device pixels and can paint over the one-pixel
// border the frame drew beneath it; the border on top cannot be covered.
void KeepBorderOnTop(QFrame &list);

} // namespace quorvel
