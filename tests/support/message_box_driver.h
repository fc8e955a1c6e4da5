#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <vector>

namespace quorvel::test {

// Answers every modal message box that opens while it lives: it looks for
// the active modal widget from a timer, records what the box shows and
// presses the given button. A test checks seen() afterwards, so a box that
// never appeared, or appeared twice, fails the test.
class MessageBoxDriver {
public:
    struct Seen {
        QString text;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    };

    explicit MessageBoxDriver(QMessageBox::StandardButton answer = QMessageBox::Ok);
    MessageBoxDriver(const MessageBoxDriver &) = delete;
    MessageBoxDriver &operator=(const MessageBoxDriver &) = delete;

    const std::vector<Seen> &seen() const { return m_seen; }

private:
    void answerOpenBox();

    QMessageBox::StandardButton m_answer;
    QTimer m_poll;
    std::vector<Seen> m_seen;
};

} // namespace quorvel::test
