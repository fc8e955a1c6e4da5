#include "support/message_box_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

namespace quorvel::test {

MessageBoxDriver::MessageBoxDriver(QMessageBox::StandardButton answer, int lateMs)
    : m_answer(answer), m_lateMs(lateMs)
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
    if (box != m_open) {
        m_open = box;
        m_openFor.start();
        if (whileOpen)
            whileOpen();
    }
    if (m_openFor.elapsed() < m_lateMs)
        return;
    m_open = nullptr;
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
