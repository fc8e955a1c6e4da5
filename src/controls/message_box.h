#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

namespace quorvel {

// Every window of the program reports through these functions, so every
// box looks alike and tests can find and answer it as the active modal
// widget. An empty title shows the application's name. The text is plain:
// a name or a system message in it shows as written, never as markup.
// No box runs an event loop of its own: what follows an answer runs in the
// callback, and the handler that opened the box has returned by then.

// Opens a message box over `parent` (window-modal) and returns at once;
// `answered` runs with the button pressed when the box closes (Escape, or
// a box closed without a press, gives the escape button, else NoButton),
// once, even when the box is closed again before it has gone. The box
// deletes itself after that; a box still open when its parent goes
// goes with it, unanswered.
QMessageBox *OpenMessage(QWidget *parent, const QString &text, QMessageBox::Icon icon,
                         QMessageBox::StandardButtons buttons, const QString &title,
                         QMessageBox::StandardButton defaultButton,
                         std::function<void(QMessageBox::StandardButton)> answered);

// A box like OpenMessage's with an OK button (the default, and what Escape
// gives) followed by buttons for further actions. `answered` gets the index
// in `actions` of the button pressed, or -1 for OK.
QMessageBox *OpenMessageWithActions(QWidget *parent, const QString &text, QMessageBox::Icon icon,
                                    const QString &title, const QStringList &actions,
                                    std::function<void(int)> answered);

// A box like OpenMessage's with `lines` under its text, plain text too,
// each kept to one line of the box, cut at its width with an ellipsis; after
// its standard buttons, one button for each of `choices`. `answered` gets
// the standard button pressed and -1, or for a choice NoButton and the
// choice's index in `choices`.
QMessageBox *OpenMessageWithChoices(QWidget *parent, const QString &text, const QStringList &lines,
                                    QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                    const QString &title, QMessageBox::StandardButton defaultButton,
                                    const QStringList &choices,
                                    std::function<void(QMessageBox::StandardButton, int)> answered);

} // namespace quorvel
