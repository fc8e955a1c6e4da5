/*
 * Draws the names in a widget of their own that lies in the left viewport margin of the text. Each
 * line is one text block, so a block's number is its index in m_names. The margin keeps the room
 * free, resizeEvent() and changeEvent() fit the column into it, and followScroll() moves or
 * repaints the column along with the text. The column hands its paint event back to paintNames(),
 * which walks the blocks in view.
 */
#include "controls/named_lines_view.h"

#include <QPainter>
#include <QTextBlock>

namespace quorvel {

namespace {

// The column holds this many characters of the text's font.
constexpr int kColumnCharacters = 16;

} // namespace

// Nested in the view so that its paint event may call the private paintNames(), where the
// protected block geometry of the text edit is within reach.
class NamedLinesView::NameColumn final : public QWidget {
public:
    explicit NameColumn(NamedLinesView &view) : QWidget(&view), m_view(view) {}

protected:
    void paintEvent(QPaintEvent *event) override { m_view.paintNames(event); }

private:
    NamedLinesView &m_view;
};

NamedLinesView::NamedLinesView(QWidget *parent)
    : QPlainTextEdit(parent), m_column(new NameColumn(*this))
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setViewportMargins(nameColumnWidth(), 0, 0, 0);
    connect(this, &QPlainTextEdit::updateRequest, this, &NamedLinesView::followScroll);
}

void NamedLinesView::setLines(const QStringList &lines, const QStringList &names)
{
    m_names = names;
    // Block n has to be line n: a line feed within one entry would make two blocks of it and move
    // the names below out of step.
    setPlainText(lines.join(QLatin1Char('\n')));
    m_column->update();
}

int NamedLinesView::nameColumnWidth() const
{
    const QFontMetrics metrics(font());
    return metrics.horizontalAdvance(QLatin1Char('M')) * kColumnCharacters + 2 * metrics.height() / 3;
}

void NamedLinesView::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    m_column->setGeometry(area.left(), area.top(), nameColumnWidth(), area.height());
}

// A new font makes a new column width.
void NamedLinesView::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        setViewportMargins(nameColumnWidth(), 0, 0, 0);
        const QRect area = contentsRect();
        m_column->setGeometry(area.left(), area.top(), nameColumnWidth(), area.height());
    }
}

void NamedLinesView::followScroll(const QRect &rect, int dy)
{
    // On a scroll the pixels already drawn are shifted, and only the strip uncovered is painted
    // anew; otherwise just the rows that changed in the text are repainted.
    if (dy != 0)
        m_column->scroll(0, dy);
    else
        m_column->update(0, rect.y(), m_column->width(), rect.height());
}

void NamedLinesView::paintNames(QPaintEvent *event)
{
    QPainter painter(m_column);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    const QFontMetrics metrics(font());
    const int padding = metrics.height() / 3;
    const int textWidth = m_column->width() - 2 * padding;
    QTextBlock block = firstVisibleBlock();
    // The column and the viewport start at the same height, so the block's position in the
    // viewport serves as its position in the column.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        const int line = block.blockNumber();
        // Lines beyond the end of m_names get no name, and blocks above the area to paint are only
        // counted for their height.
        if (block.isVisible() && top + height >= event->rect().top() && line < m_names.size()) {
            // For the names a, a, b only the second is drawn faint. The first line has none above
            // it to compare with.
            const bool repeated = line > 0 && m_names[line] == m_names[line - 1];
            painter.setPen(palette().color(repeated ? QPalette::PlaceholderText : QPalette::Text));
            painter.drawText(padding, top, textWidth, metrics.height(), Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(m_names[line], Qt::ElideMiddle, textWidth));
        }
        block = block.next();
        top += height;
    }
}

} // namespace quorvel
