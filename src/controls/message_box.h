#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace quorvel {

// Shows a modal message box and returns the button the user pressed. Every
// window of the program reports through this one function, so every box
// looks alike and tests can find and answer it as the active modal widget.
// An empty title shows the application's name.
QMessageBox::StandardButton ShowMessage(
    QWidget *parent, const QString &text, QMessageBox::Icon icon,
    QMessageBox::StandardButtons buttons, const QString &title,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// A box like ShowMessage's with an OK button (the default, and what
// Escape gives) followed by buttons for further actions. Returns the index
// in `actions` of the button pressed, or -1 for OK.
int ShowMessageWithActions(QWidget *parent, const QString &text, QMessageBox::Icon icon,
                           const QString &title, const QStringList &actions);

} // namespace quorvel
