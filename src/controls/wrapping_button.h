#pragma once

#include <QPushButton>

namespace quorvel {

// A push button whose caption wraps onto as many lines as its width needs.
class WrappingButton : public QPushButton {
    Q_OBJECT

public:
    explicit WrappingButton(const QString &caption, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace quorvel
