#include "controls/growing_area.h"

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

} // namespace

GrowingArea::GrowingArea(QSize designedSize, QWidget *parent)
    : QWidget(parent), m_designedSize(designedSize)
{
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
    for (const Anchored &item : m_anchored)
        item.control->setGeometry(placed(item.designed, item.anchors, growth));
    QWidget::resizeEvent(event);
}

} // namespace quorvel
