#include "controls/growing_area.h"

#include "controls/growing_area_accessible.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

// Whole pixels, rounded down, so that two edges anchored at the same
// fraction always move together and a gap between controls keeps its width.
int Share(double fraction, int growth)
{
    return static_cast<int>(std::floor(fraction * growth));
}

// The nearest coordinate to `value` that falls on a whole device pixel at
// `ratio` (even ones at 1.5, multiples of 4 at 1.25 and 1.75), or `value`
// itself when none is near.
int OnWholeDevicePixel(int value, qreal ratio)
{
    for (const int step : {0, -1, 1, -2, 2}) {
        const qreal device = (value + step) * ratio;
        if (std::abs(device - std::round(device)) < 1e-6)
            return value + step;
    }
    return value;
}

} // namespace

GrowingArea::GrowingArea(QWidget *parent) : QWidget(parent)
{
    HideDecorativeLinesFromScreenReaders();
}

void GrowingArea::setDesignedSize(QSize designedSize)
{
    m_designedSize = designedSize;
    setMinimumSize(designedSize);
}

void GrowingArea::anchor(QWidget *control, EdgeAnchors anchors)
{
    m_anchored.push_back({control, control->geometry(), anchors});
}

QRect GrowingArea::placed(const QRect &designed, EdgeAnchors anchors, QSize growth)
{
    const int left = designed.left() + Share(anchors.left, growth.width());
    const int top = designed.top() + Share(anchors.top, growth.height());
    const int right = designed.left() + designed.width() + Share(anchors.right, growth.width());
    const int bottom = designed.top() + designed.height() + Share(anchors.bottom, growth.height());
    return {left, top, right - left, bottom - top};
}

void GrowingArea::resizeEvent(QResizeEvent *event)
{
    // Below the designed size (before the first layout) nothing shrinks.
    const QSize growth = (event->size() - m_designedSize).expandedTo(QSize(0, 0));
    // Containers come before what they hold, so each control's container
    // already stands where it will be drawn.
    for (const Anchored &item : m_anchored)
        item.control->setGeometry(
            onWholeDevicePixels(*item.control, placed(item.designed, item.anchors, growth)));
    QWidget::resizeEvent(event);
}

// A control whose edges fall between device pixels (at a fractional screen
// scale) loses the one-pixel border along them: the toolkit rounds the area
// it may paint inwards. Moving each edge by a pixel or two keeps the border.
QRect GrowingArea::onWholeDevicePixels(const QWidget &control, const QRect &geometry) const
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == std::floor(ratio))
        return geometry;
    const QPoint origin = control.parentWidget()->mapTo(window(), QPoint(0, 0));
    const int left = OnWholeDevicePixel(origin.x() + geometry.left(), ratio) - origin.x();
    const int top = OnWholeDevicePixel(origin.y() + geometry.top(), ratio) - origin.y();
    const int right =
        OnWholeDevicePixel(origin.x() + geometry.left() + geometry.width(), ratio) - origin.x();
    const int bottom =
        OnWholeDevicePixel(origin.y() + geometry.top() + geometry.height(), ratio) - origin.y();
    return {left, top, right - left, bottom - top};
}

} // namespace quorvel
