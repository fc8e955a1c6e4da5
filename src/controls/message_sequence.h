#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>

namespace quorvel {

// The boxes a window opens about itself, shown one at a time over it.
// Each opens window-modal (OpenMessage) and is answered in its callback, so
// no handler waits in a loop of its own for a person. A box asked for while
// another is open waits until that one has been answered; one asked for
// while the window is hidden (before its first show, or once the program
// is ending) waits until it shows. A box with the same text and title as
// one open or waiting is not asked again. Boxes still waiting when the
// window goes never open; the open one goes with it, unanswered.
class MessageSequence : public QObject {
public:
    // Made a child of `window`, which it watches for its show.
    explicit MessageSequence(QWidget &window);
    ~MessageSequence() override;
    Q_DISABLE_COPY_MOVE(MessageSequence)

    // As OpenMessage, over the window: `answered` runs once, after the answer.
    void open(const QString &text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
              const QString &title,
              QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
              std::function<void(QMessageBox::StandardButton)> answered = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Request {
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QString title;
        QMessageBox::StandardButton defaultButton;
        std::function<void(QMessageBox::StandardButton)> answered;
    };

    bool asked(const QString &text, const QString &title) const;
    void openNext();

    QWidget &m_window;
    QPointer<QMessageBox> m_open;
    QString m_openText;
    QString m_openTitle;
    std::deque<Request> m_waiting;
};

} // namespace quorvel
