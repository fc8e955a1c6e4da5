#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

namespace quorvel::test {

// Answers every modal message box that opens while it lives, whether it
// runs a loop of its own (exec) or was opened over its window (open): it
// looks for the active modal widget from a timer, records what the box
// shows and presses the given button. A test checks seen() afterwards, so a box that
// never appeared, or appeared twice, fails the test.
//
// Answered late, a box stays open for a while first, as it does while a
// person reads it: the events queued behind it (a thread's end, a queued
// call, a merge's reports) run meanwhile, where a fault that a prompt
// answer hides shows itself.
class MessageBoxDriver {
public:
    struct Seen {
        QString text;
        Qt::TextFormat textFormat = Qt::AutoText; // how the box reads its text
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QStringList buttonTexts; // every button, in the order they were added
        // The lines under the text, where the box has them: how it reads
        // them, their width in pixels and the font they are shown in.
        QString informativeText;
        Qt::TextFormat informativeFormat = Qt::AutoText;
        int informativeWidth = 0;
        QFont informativeFont;
    };

    explicit MessageBoxDriver(QMessageBox::StandardButton answer = QMessageBox::Ok,
                              int lateMs = 0);
    MessageBoxDriver(const MessageBoxDriver &) = delete;
    MessageBoxDriver &operator=(const MessageBoxDriver &) = delete;

    const std::vector<Seen> &seen() const { return m_seen; }

    // Runs while each box is open, once, before it is answered (a close of
    // the window behind it, a key a person presses meanwhile).
    std::function<void()> whileOpen;

    // Set, the button with this text is pressed instead of the answer (one
    // that is not a standard button, "&Open File").
    QString answerText;

    // How the answer is given: the button's click(), a real mouse click on
    // it, or the Escape key, which gives whatever the box makes of Escape.
    enum class By { Click, Mouse, EscapeKey };
    By by = By::Click;

private:
    void answerOpenBox();

    QMessageBox::StandardButton m_answer;
    const int m_lateMs;
    QTimer m_poll;
    QPointer<QMessageBox> m_open; // the box being held open
    QElapsedTimer m_openFor;
    std::vector<Seen> m_seen;
};

} // namespace quorvel::test
