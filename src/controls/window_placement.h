#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QScreen;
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

// The size of a window whose frame, `frame` wide on each side, fits
// `available`: `wanted` where it fits, otherwise as large as the area allows.
// A window made lower than it wants grows `scrollBarWidth` wider first (as
// far as the area allows), the room its vertical scroll bar then takes.
QSize SizeWithin(QSize wanted, const QMargins &frame, const QSize &available,
                 int scrollBarWidth = 0);

// As CentreOnScreen, and first makes the window no larger than the available
// area, its frame counted once the window manager has framed it; see
// SizeWithin for `scrollBarWidth`.
void FitAndCentreOnScreen(QWidget &window, int scrollBarWidth = 0);

// Whether a window that wants `size` opens maximized on `screen`: it cannot
// fit the available area, and that area is the whole screen. Such a screen
// may still have panels its platform does not report (Qt 6.4 under Wayland
// reports none); a maximized window is kept clear of them by the
// compositor, where one made as large as the screen would lie under them.
bool OpensMaximized(QSize size, const QScreen &screen);

// The frame the window manager puts around the program's windows, as a
// window already shown has it; none while no window has been framed.
QMargins FrameOfShownWindows();

// Whether a window frame whose top-left corner stands at `framePosition`
// can be reached: that corner lies in the available area of some screen.
bool ReachableAt(QPoint framePosition);

// Puts the top-level `window`'s frame at `framePosition`, no larger than the
// available area of that screen, instead of centring it.
void PlaceAt(QWidget &window, QPoint framePosition);

} // namespace quorvel
