// Exit, closing the window, and the Help menu.
#include "mainwindow/frm_main.h"

#include "controls/message_box.h"

#include <QApplication>

namespace {

// Ends the program at once: every window disappears now and the event loop
// stops, so no further handler runs.
void EndProgram()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::quit();
}

} // namespace

void frmMain::cmdExit_Click()
{
    ExitAnswer = quorvel::ShowMessage(this, QStringLiteral("Are you sure you want to exit the program?"),
                                      QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                                      QStringLiteral("Exit?"), QMessageBox::Yes);
    if (ExitAnswer == QMessageBox::Yes)
        EndProgram();
}

void frmMain::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel); // closing the main window is never refused
    EndProgram();
}

void frmMain::mnuHelpAbout_Click()
{
    // Opens the About box; comes with the help windows.
}

void frmMain::mnuHelpTechSupport_Click()
{
    // Opens the Tech Support window on ADDRESS_PATH; comes with the help windows.
}
