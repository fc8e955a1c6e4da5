#include "support/message_box_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

namespace quorvel::test {

MessageBoxDriver::MessageBoxDriver(QMessageBox::StandardButton answer) : m_answer(answer)
{
    m_poll.setInterval(5);
    QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { answerOpenBox(); });
    m_poll.start();
}

void MessageBoxDriver::answerOpenBox()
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

} // namespace quorvel::test
