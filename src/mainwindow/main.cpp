#include "mainwindow/application.h"
#include "mainwindow/frm_main.h"
#include "help/program_icon.h"

#include <QApplication>

// quorvel [DIRECTORY]: the window opens in DIRECTORY (or in the folder of a
// file named there), else in the directory open when it last closed, else in
// the current directory.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    quorvel::SetUpApplication(application);
    QApplication::setWindowIcon(quorvel::programIcon());

    quorvel::frmMain window; // runs its Load handler, opens in the current directory
    // The directory, options and place of the last run; a directory named on
    // the command line comes after, so it wins.
    window.rememberIn(quorvel::ProgramSettings());
    if (const QStringList arguments = QApplication::arguments(); arguments.size() > 1)
        window.openStartDirectory(arguments.at(1));
    window.show();
    return QApplication::exec();
}
