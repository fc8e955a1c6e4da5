/*
 * Keeps the twips of each control, so that apply() starts from the design and rounding does not
 * add up over changes of scale; a control deleted meanwhile is passed over, its QPointer being
 * null.
 */
#include "controls/twips_layout.h"

namespace quorvel {

void TwipsLayout::place(QWidget *control, const QRect &twips)
{
    m_placed.push_back({control, twips});
    control->setGeometry(m_scale.rect(twips));
}

void TwipsLayout::apply(TwipScale scale)
{
    m_scale = scale;
    for (const Placed &placed : m_placed)
        if (placed.control)
            placed.control->setGeometry(m_scale.rect(placed.twips));
}

} // namespace quorvel
