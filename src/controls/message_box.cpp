#include "controls/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLayout>
#include <QPushButton>
#include <QStyle>

#include <utility>

namespace quorvel {

namespace {

// The box every function shows, not yet open.
QMessageBox *MakeBox(QWidget *parent, const QString &text, QMessageBox::Icon icon,
                     QMessageBox::StandardButtons buttons, const QString &title)
{
    auto *box = new QMessageBox(icon, title.isEmpty() ? QApplication::applicationName() : title,
                                QString(), buttons, parent);
    box->setObjectName(QStringLiteral("messageBox"));
    // Names and system messages are text: "<b>" or "&amp;" in a folder's
    // name shows as written.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    // The buttons stand flush with the edges of their row, which would cut
    // the focus ring around them down to a bar along one side: the row
    // gets room for the whole ring.
    if (auto *row = box->findChild<QDialogButtonBox *>(); row && row->layout()) {
        const int across = box->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, box);
        const int down = box->style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, box);
        row->layout()->setContentsMargins(across, down, across, down);
    }
    return box;
}

// Opens `box` over its parent and calls `answered` once, when it closes;
// a box closed again before it is deleted (rejected by code just after a
// press) answers nothing more.
void OpenBox(QMessageBox *box, std::function<void(QAbstractButton *)> answered)
{
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(box->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(box, &QDialog::finished, box,
                     [box, answered = std::move(answered)] {
                         // Closed without a press (the window manager's close
                         // box): what Escape would have given.
                         QAbstractButton *pressed = box->clickedButton();
                         if (pressed == nullptr)
                             pressed = box->escapeButton();
                         answered(pressed);
                     },
                     Qt::SingleShotConnection);
    box->open();
}

} // namespace

QMessageBox *OpenMessage(QWidget *parent, const QString &text, QMessageBox::Icon icon,
                         QMessageBox::StandardButtons buttons, const QString &title,
                         QMessageBox::StandardButton defaultButton,
                         std::function<void(QMessageBox::StandardButton)> answered)
{
    QMessageBox *box = MakeBox(parent, text, icon, buttons, title);
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    OpenBox(box, [box, answered = std::move(answered)](QAbstractButton *pressed) {
        if (answered)
            answered(pressed ? box->standardButton(pressed) : QMessageBox::NoButton);
    });
    return box;
}

QMessageBox *OpenMessageWithActions(QWidget *parent, const QString &text, QMessageBox::Icon icon,
                                    const QString &title, const QStringList &actions,
                                    std::function<void(int)> answered)
{
    QMessageBox *box = MakeBox(parent, text, icon, QMessageBox::Ok, title);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Ok);
    QList<QAbstractButton *> buttons;
    for (const QString &action : actions)
        buttons << box->addButton(action, QMessageBox::ActionRole);
    OpenBox(box, [buttons, answered = std::move(answered)](QAbstractButton *pressed) {
        if (answered)
            answered(static_cast<int>(buttons.indexOf(pressed)));
    });
    return box;
}

} // namespace quorvel
