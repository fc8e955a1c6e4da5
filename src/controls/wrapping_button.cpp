/*
 * Paints the button in two passes: the style draws it from an option whose text is emptied, then
 * the saved caption is drawn over it with word wrap.
 */
#include "controls/wrapping_button.h"

#include "controls/wrapping_button_accessible.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace quorvel {

WrappingButton::WrappingButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    ReadWrappingButtonsAsWords();
}

void WrappingButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear(); // the bevel and focus frame without the one-line caption
    painter.drawControl(QStyle::CE_PushButton, option);

    // A contents rectangle 100 pixels wide leaves 98 for the caption, one less at either side.
    const QRect textArea = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this)
                               .adjusted(1, 0, -1, 0);
    // The access key is underlined where the style underlines them.
    const int mnemonic = style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)
                             ? Qt::TextShowMnemonic
                             : Qt::TextHideMnemonic;
    // Both mnemonic flags consume the ampersand that marks the access key; with neither, it would
    // be drawn as a character.
    painter.drawItemText(textArea, Qt::AlignCenter | Qt::TextWordWrap | mnemonic, option.palette,
                         isEnabled(), caption, QPalette::ButtonText);
}

} // namespace quorvel
