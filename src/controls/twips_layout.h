#pragma once

#include "controls/twips.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

namespace quorvel {

// The designed places of a window's controls, in twips, so the window can
// lay them out again at another scale.
class TwipsLayout {
public:
    explicit TwipsLayout(TwipScale scale) : m_scale(scale) {}

    // Records `control` at `twips` and places it at the present scale.
    void place(QWidget *control, const QRect &twips);

    // Places every recorded control at `scale`.
    void apply(TwipScale scale);
    TwipScale scale() const { return m_scale; }

private:
    struct Placed {
        QPointer<QWidget> control;
        QRect twips;
    };
    std::vector<Placed> m_placed;
    TwipScale m_scale;
};

} // namespace quorvel
