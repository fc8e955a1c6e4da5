#pragma once

#include "controls/contrast.h"

#include <QColor>
#include <QProxyStyle>

class QApplication;
class QPalette;

namespace quorvel {

// The focus indicator stands out at least this much from what it borders.
inline constexpr double kFocusContrast = 3.0;

// The colour of the focus ring: the palette's highlight where it stands out
// at least 3:1 from both the window and the inside of lists and boxes, else
// the highlight moved toward the text colour until it does.
QColor FocusRingColour(const QPalette &palette);

// A style that draws a ring of that colour around the control that has the
// focus, and around the current entry of the list that has it, over the
// style it wraps.
class FocusRingStyle final : public QProxyStyle {
public:
    explicit FocusRingStyle(QStyle *style);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override;
};

// Keeps a focus ring around whichever control of the application has the
// focus. Needs the application's style to be a FocusRingStyle.
void ShowFocusRings(QApplication &application);

} // namespace quorvel
