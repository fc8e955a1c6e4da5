#pragma once

#include <QProxyStyle>

namespace quorvel {

// The application's style, with a ring two pixels wide in the text colour
// around a tool button that has the keyboard focus: the text colour stands
// out from the window's in every palette a person would choose, where the
// style's own dotted or tinted mark may not.
class FocusRingStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
};

} // namespace quorvel
