/*
 * Lets the base style draw the whole control first, then strokes the ring over it, so the style's
 * own drawing cannot cover it.
 */
#include "help/focus_ring_style.h"

#include <QPainter>
#include <QStyleOption>

namespace quorvel {

void FocusRingStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control != CC_ToolButton || !(option->state & State_HasFocus))
        return;
    constexpr int Width = 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(option->palette.color(QPalette::WindowText), Width));
    painter->setBrush(Qt::NoBrush);
    // The pen straddles its path, so a one-pixel inset keeps the two-pixel ring inside the
    // control's rectangle.
    painter->drawRect(option->rect.adjusted(Width / 2, Width / 2, -Width / 2, -Width / 2));
    painter->restore();
}

} // namespace quorvel
