/*
 * Keeps a queue of requests and passes them one by one to OpenMessage. A request enters through
 * open() at the back of the queue, and openNext() takes the front one when no box is open and the
 * window is visible. The same function is called again after each answer and after each show of
 * the window, which is what moves the queue on.
 */
#include "controls/message_sequence.h"

#include "controls/message_box.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace quorvel {

MessageSequence::MessageSequence(QWidget &window) : QObject(&window), m_window(window)
{
    m_window.installEventFilter(this);
}

MessageSequence::~MessageSequence()
{
    // Its callback may reach this sequence: the box goes first, unanswered.
    delete m_open;
}

void MessageSequence::open(const QString &text, QMessageBox::Icon icon,
                           QMessageBox::StandardButtons buttons, const QString &title,
                           QMessageBox::StandardButton defaultButton,
                           std::function<void(QMessageBox::StandardButton)> answered)
{
    // A request dropped here takes its callback with it: only the `answered` of the first one
    // runs.
    if (asked(text, title))
        return;
    m_waiting.push_back({text, icon, buttons, title, defaultButton, std::move(answered)});
    openNext();
}

bool MessageSequence::asked(const QString &text, const QString &title) const
{
    if (m_open && m_openText == text && m_openTitle == title)
        return true;
    return std::any_of(m_waiting.begin(), m_waiting.end(), [&](const Request &request) {
        return request.text == text && request.title == title;
    });
}

void MessageSequence::openNext()
{
    if (m_open || m_waiting.empty() || !m_window.isVisible())
        return;
    Request next = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_openText = next.text;
    m_openTitle = next.title;
    auto whenAnswered = [this, answered = std::move(next.answered)](
                            QMessageBox::StandardButton answer) {
        // Cleared before the callback: the box still exists at this point, so the pointer would
        // not be null by itself, and openNext() would take it for an open box. It also lets the
        // callback ask the same question again without being taken for a duplicate.
        m_open = nullptr;
        if (answered)
            answered(answer); // may end the program: the window hides, the rest wait
        openNext();
    };
    m_open = OpenMessage(&m_window, next.text, next.icon, next.buttons, next.title,
                         next.defaultButton, std::move(whenAnswered));
}

bool MessageSequence::eventFilter(QObject *watched, QEvent *event)
{
    // Opened once the show is done, so the box centres on the window shown.
    if (watched == &m_window && event->type() == QEvent::Show)
        QMetaObject::invokeMethod(this, &MessageSequence::openNext, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

} // namespace quorvel
