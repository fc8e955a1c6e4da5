#include "controls/message_box.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>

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
