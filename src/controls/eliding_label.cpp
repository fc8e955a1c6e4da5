#include "controls/eliding_label.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace quorvel {

ElidingLabel::ElidingLabel(QWidget *parent, Qt::TextElideMode mode)
    : QLabel(parent), m_mode(mode)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

void ElidingLabel::setFullText(const QString &text)
{
    setText(text);
    // A tooltip that looks like markup is read as markup: such a text goes
    // in escaped, inside markup of its own, so a name shows as written.
    setToolTip(Qt::mightBeRichText(text) ? QStringLiteral("<p style=\"white-space:pre\">")
                                               + text.toHtmlEscaped() + QStringLiteral("</p>")
                                         : text);
    setAccessibleName(text);
}

QSize ElidingLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), m_mode, room.width());
    style()->drawItemText(&painter, room, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                          shown, foregroundRole());
}

} // namespace quorvel
