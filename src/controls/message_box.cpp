#include "controls/message_box.h"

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

} // namespace quorvel
