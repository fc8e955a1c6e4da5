#include "mainwindow/application.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/start_command_line.h"
#include "mainwindow/translations.h"
#include "help/program_icon.h"

#include <QApplication>

#include <cstdio>

// quorvel [DIRECTORY | FILE...]: the window opens in DIRECTORY, or in the
// folder of the first FILE with the files named there marked, else in the
// directory open when it last closed, else in the current directory.
int main(int argc, char *argv[])
{
    // Read before the application exists, which needs a display: --help,
    // --version and a wrong option answer on the terminal alone.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    quorvel::StartCommandLine command = quorvel::ParseStartCommandLine(arguments);
    if (command.action != quorvel::StartCommandLine::Action::OpenWindow) {
        // The answer in the person's language: the translations need an
        // application object, one that needs no display.
        QCoreApplication terminal(argc, argv);
        quorvel::InstallTranslations(terminal);
        command = quorvel::ParseStartCommandLine(arguments);
    }
    switch (command.action) {
    case quorvel::StartCommandLine::Action::ShowHelp:
    case quorvel::StartCommandLine::Action::ShowVersion:
        std::fputs(command.text.toLocal8Bit().constData(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case quorvel::StartCommandLine::Action::UsageError:
        std::fputs(command.text.toLocal8Bit().constData(), stderr);
        return 2;
    case quorvel::StartCommandLine::Action::OpenWindow:
        break;
    }

    QApplication application(argc, argv);
    quorvel::SetUpApplication(application);
    quorvel::InstallTranslations(application);
    QApplication::setWindowIcon(quorvel::ProgramIcon());

    quorvel::frmMain window; // runs its Load handler, opens in the current directory
    // The directory, options and place of the last run; what the command
    // line names comes after, so it wins, and a message about it shows over
    // the window.
    window.rememberIn(quorvel::ProgramSettings());
    window.show();
    window.openStartPaths(command.paths);
    return QApplication::exec();
}
