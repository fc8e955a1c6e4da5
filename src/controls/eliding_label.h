#pragma once

#include <QLabel>

namespace quorvel {

// A one-line label that never widens its window: a text longer than the
// room it has loses its middle ("/home/ann/…/reports"), and the whole text
// stays in the tooltip and for screen readers.
class ElidingLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget *parent = nullptr);

    void setFullText(const QString &text);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace quorvel
