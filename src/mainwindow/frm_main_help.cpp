// Exit, closing the window, and the Help menu.
#include "mainwindow/frm_main.h"

#include "controls/message_box.h"
#include "controls/message_sequence.h"
#include "help/frm_about.h"
#include "help/tech_support.h"
#include "mainwindow/window_merge.h"

#include <QApplication>
#include <QDir>

#include <utility>

namespace quorvel {

// During a merge the one question is whether to stop it. The question
// is answered in a slot: the handler returns while it is open, and Exit
// pressed again meanwhile asks nothing more.
void frmMain::cmdExit_Click()
{
    if (m_merge) {
        askToStopMergeAndExit();
        return;
    }
    m_boxes->open(tr("Are you sure you want to exit the program?"), QMessageBox::Question,
                  QMessageBox::Yes | QMessageBox::No, tr("Exit?"), QMessageBox::Yes,
                  [this](QMessageBox::StandardButton answer) {
                      ExitAnswer = answer;
                      if (ExitAnswer == QMessageBox::Yes)
                          endProgram();
                  });
}

void frmMain::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel); // closing the main window is never refused
    endProgram();
}

// Ends the program at once for the person: every window disappears now.
// The event loop stops now, or, while a merge's engine still works (it
// stops, or names a file it has flushed), once it has let go; nothing of
// the merge is shown meanwhile. The window never waits for the engine.
void frmMain::endProgram()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    const bool endingAlready = std::exchange(m_ending, true);
    if (m_merge)
        m_merge->abandon(); // its box, if one is open, goes unanswered
    // exit, not quit: a quit asks every window to close first, and one that
    // is gone already could still refuse.
    if (!m_merge || !m_merge->engineRunning()) {
        QCoreApplication::exit(0);
        return;
    }
    if (!endingAlready)
        connect(m_merge.get(), &quorvel::WindowMerge::engineReleased, qApp,
                [] { QCoreApplication::exit(0); });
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
            // Help stays open during a merge: the box opens over the window
            // and the handler returns, so the merge's reports go on.
            quorvel::OpenMessage(this, error, QMessageBox::Critical, QMessageBox::Ok, QString(),
                                 QMessageBox::NoButton, {});
            return;
        }
    }
    techSupportWindow->show();
    techSupportWindow->raise();
    techSupportWindow->activateWindow();
}

} // namespace quorvel
