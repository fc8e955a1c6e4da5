#pragma once

#include <QLabel>

namespace quorvel {

// A one-line label that never widens its window: a text longer than the
// room it has loses its middle ("/home/ann/…/reports"), or its end where
// its beginning matters most, and the whole text stays in the tooltip and
// for screen readers.
class ElidingLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget *parent = nullptr, Qt::TextElideMode mode = Qt::ElideMiddle);

    void setFullText(const QString &text);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::TextElideMode m_mode;
};

} // namespace quorvel
