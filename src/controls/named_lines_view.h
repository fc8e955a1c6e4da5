#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace quorvel {

// Read-only lines of text, each with a name in a narrow column at its left
// (the file a line came from). The text can be selected and copied, by
// mouse and keys; the names are not part of it. A name too wide for the
// column is shortened in its middle; a name repeated from the line above is
// drawn fainter, so each change of name stands out.
class NamedLinesView : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit NamedLinesView(QWidget *parent = nullptr);

    // Shows `lines`; `names` holds the name of each, as plain text.
    void setLines(const QStringList &lines, const QStringList &names);

    // The name the column shows beside line `line` (0 for the first), whole.
    QString nameOfLine(int line) const { return m_names.value(line); }
    int nameColumnWidth() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class NameColumn;

    void paintNames(QPaintEvent *event);
    void followScroll(const QRect &rect, int dy);

    NameColumn *m_column;
    QStringList m_names;
};

} // namespace quorvel
