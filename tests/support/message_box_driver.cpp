/*
 * Polls from a timer for the active modal message box, copies what it shows into a record and then
 * answers it. Because the timer fires inside the box's own event loop, a test can start the driver
 * first and then make a call that blocks in exec.
 */
#include "support/message_box_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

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
    // A box not met on the last tick starts the clock and runs whileOpen; later ticks only check
    // the time.
    if (box != m_open) {
        m_open = box;
        m_openFor.start();
        if (whileOpen)
            whileOpen();
    }
    if (m_openFor.elapsed() < m_lateMs)
        return;
    // Forgotten before the answer, so the same box shown again counts as a new one. The record is
    // also stored first, since the answer may end the box's life.
    m_open = nullptr;
    Seen seen;
    seen.text = box->text();
    seen.textFormat = box->textFormat();
    seen.title = box->windowTitle();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    if (box->defaultButton() != nullptr)
        seen.defaultButton = box->standardButton(box->defaultButton());
    for (QAbstractButton *button : box->buttons())
        seen.buttonTexts << button->text();
    seen.informativeText = box->informativeText();
    // Qt's internal object name for this label; the box has it only when informative text is set.
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"))) {
        seen.informativeFormat = label->textFormat();
        seen.informativeWidth = label->contentsRect().width();
        seen.informativeFont = label->font();
    }
    m_seen.push_back(seen);
    if (by == By::EscapeKey) {
        QTest::keyClick(box, Qt::Key_Escape);
        return;
    }
    const auto press = [this](QAbstractButton *button) {
        if (by == By::Mouse)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            button->click();
    };
    if (!answerText.isEmpty()) {
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == answerText) {
                press(button);
                return;
            }
        }
    }
    // A box without the chosen button is still closed, so its loop cannot block the test.
    if (QAbstractButton *button = box->button(m_answer))
        press(button);
    else
        box->reject();
}

} // namespace quorvel::test
