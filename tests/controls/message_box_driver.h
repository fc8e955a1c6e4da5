#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <vector>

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

    explicit MessageBoxDriver(QMessageBox::StandardButton answer = QMessageBox::Ok)
        : m_answer(answer)
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { answerOpenBox(); });
        m_poll.start();
    }

    const std::vector<Seen> &seen() const { return m_seen; }

private:
    void answerOpenBox()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        Seen seen;
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        if (box->defaultButton() != nullptr)
            seen.defaultButton = box->standardButton(box->defaultButton());
        m_seen.push_back(seen);
        if (QAbstractButton *button = box->button(m_answer))
            button->click();
        else
            box->reject();
    }

    QMessageBox::StandardButton m_answer;
    QTimer m_poll;
    std::vector<Seen> m_seen;
};
