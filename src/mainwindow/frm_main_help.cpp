// Exit, closing the window, and the Help menu.
#include "mainwindow/frm_main.h"

#include "controls/message_box.h"
#include "help/frm_about.h"
#include "help/tech_support.h"

#include <QApplication>
#include <QDir>

namespace quorvel {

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
    // During a merge the one question is whether to stop it.
    if (m_merge) {
        ExitAnswer = askToStopMerge();
        if (ExitAnswer == QMessageBox::Yes)
            EndProgram();
        return;
    }
    ExitAnswer = quorvel::ShowMessage(this, tr("Are you sure you want to exit the program?"),
                                      QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                                      tr("Exit?"), QMessageBox::Yes);
    if (ExitAnswer == QMessageBox::Yes)
        EndProgram();
}

void frmMain::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel); // closing the main window is never refused
    EndProgram();
}

// Both help windows: at most one of each, modeless, with no owner window;
// an open one is brought forward unchanged. They delete themselves on close.
void frmMain::mnuHelpAbout_Click()
{
    if (!aboutWindow)
        aboutWindow = new quorvel::frmAbout;
    aboutWindow->show();
    aboutWindow->raise();
    aboutWindow->activateWindow();
}

void frmMain::mnuHelpTechSupport_Click()
{
    // Set before the window is created: its start-up sequence opens this page.
    ADDRESS_PATH = QDir::toNativeSeparators(quorvel::SupportPagePath());
    if (!techSupportWindow) {
        // The window's module, and with it the web engine, loads only now.
        QString error;
        techSupportWindow = quorvel::OpenTechSupportWindow(QCoreApplication::applicationDirPath(),
                                                           ADDRESS_PATH, error);
        if (!techSupportWindow) {
            quorvel::ShowMessage(this, error, QMessageBox::Critical, QMessageBox::Ok, QString());
            return;
        }
    }
    techSupportWindow->show();
    techSupportWindow->raise();
    techSupportWindow->activateWindow();
}

} // namespace quorvel
