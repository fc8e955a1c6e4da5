#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace quorvel {

// Where a window frame of `frameSize` stands centred in `available`. A frame
// larger than the area keeps its top-left corner inside it, so the title bar
// and the menu can always be reached.
QRect CentredFrame(QSize frameSize, const QRect &available);

// Centres the top-level `window`, its frame counted, in the available area of
// its screen (the desktop less panels and docks). Call it before the first
// show: the window manager draws the frame only once the window is mapped,
// so the window is centred again, once, when it first paints with its frame.
void CentreOnScreen(QWidget &window);

} // namespace quorvel
