#include "controls/message_box.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLayout>
#include <QStyle>

namespace quorvel {

QMessageBox::StandardButton ShowMessage(QWidget *parent, const QString &text,
                                        QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        const QString &title,
                                        QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title.isEmpty() ? QApplication::applicationName() : title,
                    text, buttons, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setWindowModality(Qt::ApplicationModal);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // The buttons stand flush with the edges of their row, which would cut
    // the focus ring around them down to a bar along one side: the row
    // gets room for the whole ring.
    if (auto *row = box.findChild<QDialogButtonBox *>(); row && row->layout()) {
        const int across = box.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &box);
        const int down = box.style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, &box);
        row->layout()->setContentsMargins(across, down, across, down);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

int ShowMessageWithActions(QWidget *parent, const QString &text, QMessageBox::Icon icon,
                           const QString &title, const QStringList &actions)
{
    QMessageBox box(icon, title.isEmpty() ? QApplication::applicationName() : title, text,
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    QList<QAbstractButton *> buttons;
    for (const QString &action : actions)
        buttons << box.addButton(action, QMessageBox::ActionRole);
    box.exec();
    return static_cast<int>(buttons.indexOf(box.clickedButton()));
}

} // namespace quorvel
